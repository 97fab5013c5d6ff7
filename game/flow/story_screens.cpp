#include "game/flow/story_screens.h"

#include <array>
#include <memory>
#include <utility>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/asset_catalog.h"
#include "engine/core/animation_curve.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_factory.h"

#include "game/state/difficulties.h"
#include "game/widgets/custom_image_sizer.h"
#include "game/widgets/screen_shape.h"
#include "game/widgets/streamed_textures.h"
#include "game/widgets/translatable.h"

namespace game {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Vector2;

// The layers of every tale, bottom first, with the point each turns and grows
// about, in the 1920x1080 picture's own fractions (y up). Every picture puts its
// skunks on the left, the friend on the right and the cloud's resting place over
// little Pip, so one choreography tells all five tales.
struct Layer {
  // Serves as the object's name, as part of its path in the clips and as the end of its picture's
  // catalog key, so a rename has to reach all three.
  const char* name;
  Vector2 pivot;
};
constexpr std::array<Layer, 5> kLayers = {{{"Background", {0.5f, 0.5f}},
                                           {"Friend", {0.703f, 0.296f}},
                                           {"Skunks", {0.3f, 0.296f}},
                                           {"Cloud", {0.385f, 0.602f}},
                                           {"Joy", {0.52f, 0.68f}}}};

constexpr const char* kStage = "Stage";
// kCaptionTimes holds one entry more than this, because each caption's end is the next entry.
constexpr int kCaptions = 3;
// When each caption comes in and goes; the last stays to the end.
constexpr std::array<float, kCaptions + 1> kCaptionTimes = {0.3f, 5.5f, 11.0f, kStorySeconds};
// Both fades lie inside a caption's own time, so that time must be longer than 1 s to keep the
// keys in order.
constexpr float kCaptionFade = 0.5f;

std::string LayerPath(const char* layer) { return std::string(kStage) + "/" + layer; }
// The index counts from 0 and the object names from 1: index 0 gives "Captions/Caption1".
std::string CaptionPath(int caption) { return "Captions/Caption" + std::to_string(caption + 1); }

AnimationCurve Keys(std::initializer_list<engine::Keyframe> keys) { return AnimationCurve(keys); }

// One curve drives width and height alike, so a layer grows without being distorted, and depth is
// held at 1.
void Scale(AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
  clip.SetCurve(path, "localScale.x", curve);
  clip.SetCurve(path, "localScale.y", curve);
  clip.SetCurve(path, "localScale.z", AnimationCurve::Constant(1.0f));
}

// Only z turns, which keeps the flat picture in the screen's plane.
void Turn(AnimationClip& clip, const std::string& path, const AnimationCurve& z) {
  clip.SetCurve(path, "localEulerAngles.x", AnimationCurve::Constant(0.0f));
  clip.SetCurve(path, "localEulerAngles.y", AnimationCurve::Constant(0.0f));
  clip.SetCurve(path, "localEulerAngles.z", z);
}

// Positions are offsets from where the layout puts the layer, so (0, 0) is its resting place in
// the picture.
void Move(AnimationClip& clip, const std::string& path, const AnimationCurve& x,
          const AnimationCurve& y) {
  clip.SetCurve(path, "anchoredPosition.x", x);
  clip.SetCurve(path, "anchoredPosition.y", y);
}

// The first picture, held until "play": the place alone, everyone still out of it.
std::shared_ptr<AnimationClip> WaitingClip() {
  auto clip = std::make_shared<AnimationClip>("Waiting");
  clip->SetLength(1.0f);
  const AnimationCurve zero = AnimationCurve::Constant(0.0f);
  // This clip sets the same properties as the story clip, with the values that one has at 0 s.
  // Nothing jumps when "play" starts, and a reset puts back everything the tale has moved. A
  // property added to one clip belongs in the other too.
  Move(*clip, LayerPath("Skunks"), AnimationCurve::Constant(-1100.0f), zero);
  Move(*clip, LayerPath("Friend"), AnimationCurve::Constant(900.0f), zero);
  Turn(*clip, LayerPath("Friend"), zero);
  Move(*clip, LayerPath("Cloud"), zero, zero);
  Scale(*clip, LayerPath("Cloud"), AnimationCurve::Constant(0.2f));
  clip->SetCurve(LayerPath("Cloud"), "alpha", zero);
  Scale(*clip, LayerPath("Joy"), AnimationCurve::Constant(0.6f));
  clip->SetCurve(LayerPath("Joy"), "alpha", zero);
  for (int i = 0; i < kCaptions; ++i) clip->SetCurve(CaptionPath(i), "alpha", zero);
  return clip;
}

// The tale: the skunks come in and the friend joins them; Pip's stink cloud puffs
// up and drifts over to the friend, who shakes; the cloud floats back over Pip, the
// friend is fresh again and everyone is glad.
std::shared_ptr<AnimationClip> StoryClip() {
  auto clip = std::make_shared<AnimationClip>("Story");
  clip->SetLength(kStorySeconds);
  // The skunks arrive at 2.4 s and give one small hop, then two higher ones from 13.0 s, after the
  // cloud has come back.
  Move(*clip, LayerPath("Skunks"), Keys({{0.0f, -1100.0f}, {2.4f, 0.0f}, {kStorySeconds, 0.0f}}),
       Keys({{0.0f, 0.0f},
             {2.6f, 0.0f},
             {2.85f, 34.0f},
             {3.1f, 0.0f},
             {13.0f, 0.0f},
             {13.25f, 40.0f},
             {13.5f, 0.0f},
             {13.75f, 40.0f},
             {14.0f, 0.0f}}));
  // The friend sets off at 1.6 s, while the skunks are still walking in, and stands still from 4.0
  // s. The two hops start at 12.4 s, the moment the cloud is back over Pip.
  Move(*clip, LayerPath("Friend"), Keys({{0.0f, 900.0f}, {1.6f, 900.0f}, {4.0f, 0.0f}}),
       Keys({{0.0f, 0.0f},
             {12.4f, 0.0f},
             {12.7f, 46.0f},
             {13.0f, 0.0f},
             {13.3f, 46.0f},
             {13.6f, 0.0f}}));
  // The shaking starts at 7.0 s, with the cloud already on its way, and swings 5 degrees to either
  // side every 0.3 s until it settles at 9.7 s.
  Turn(*clip, LayerPath("Friend"),
       Keys({{0.0f, 0.0f},
             {7.0f, 0.0f},
             {7.3f, 5.0f},
             {7.6f, -5.0f},
             {7.9f, 5.0f},
             {8.2f, -5.0f},
             {8.5f, 5.0f},
             {8.8f, -5.0f},
             {9.1f, 5.0f},
             {9.4f, -5.0f},
             {9.7f, 0.0f}}));
  // The cloud leaves at 6.6 s, hangs 640 units to the right from 8.2 to 10.8 s and is home at 12.4
  // s. The height peaks midway on both trips, at 140 and 150, which bends the path into an arc.
  Move(*clip, LayerPath("Cloud"),
       Keys({{0.0f, 0.0f}, {6.6f, 0.0f}, {8.2f, 640.0f}, {10.8f, 640.0f}, {12.4f, 0.0f}}),
       Keys({{0.0f, 0.0f},
             {6.6f, 0.0f},
             {7.4f, 140.0f},
             {8.2f, 100.0f},
             {10.8f, 100.0f},
             {11.6f, 150.0f},
             {12.4f, 0.0f}}));
  // The puff overshoots to 1.1 and settles at 1.0 by 6.5 s, just before the cloud moves off. It
  // swells again over the friend and dips to 0.9 after landing.
  Scale(*clip, LayerPath("Cloud"),
        Keys({{0.0f, 0.2f},
              {5.6f, 0.2f},
              {6.2f, 1.1f},
              {6.5f, 1.0f},
              {9.0f, 1.12f},
              {10.5f, 1.0f},
              {12.4f, 1.0f},
              {12.8f, 0.9f},
              {13.2f, 1.0f}}));
  // The cloud turns visible from 5.6 s, the same key at which it starts to grow, so the small
  // waiting size is never seen.
  clip->SetCurve(LayerPath("Cloud"), "alpha",
                 Keys({{0.0f, 0.0f}, {5.6f, 0.0f}, {6.0f, 1.0f}, {kStorySeconds, 1.0f}}));
  // Joy pops up from 12.4 s, together with the friend's first hop. These times and the cloud's
  // return have to be moved together.
  Scale(*clip, LayerPath("Joy"),
        Keys({{0.0f, 0.6f}, {12.4f, 0.6f}, {13.0f, 1.12f}, {13.4f, 1.0f}, {kStorySeconds, 1.0f}}));
  clip->SetCurve(LayerPath("Joy"), "alpha",
                 Keys({{0.0f, 0.0f}, {12.4f, 0.0f}, {12.9f, 1.0f}, {kStorySeconds, 1.0f}}));
  for (int i = 0; i < kCaptions; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const float in = kCaptionTimes[at];
    const float out = kCaptionTimes[at + 1];
    const bool last = i == kCaptions - 1;
    // The second caption, for example, is clear until 5.5 s, full from 6.0 to 10.5 s and gone at
    // 11.0 s, when the third starts to come in, so two captions never overlap. The last one gets
    // no closing keys.
    clip->SetCurve(CaptionPath(i), "alpha",
                   last ? Keys({{0.0f, 0.0f}, {in, 0.0f}, {in + kCaptionFade, 1.0f}})
                        : Keys({{0.0f, 0.0f},
                                {in, 0.0f},
                                {in + kCaptionFade, 1.0f},
                                {out - kCaptionFade, 1.0f},
                                {out, 0.0f}}));
  }
  return clip;
}

std::shared_ptr<const engine::AnimatorController> StoryController() {
  // Built on the first call and then shared by all the story screens, which works because their
  // object paths are the same. It is handed out as const, since a change would affect every
  // screen.
  static const std::shared_ptr<const engine::AnimatorController> shared = [] {
    auto controller = std::make_shared<engine::AnimatorController>("Story");
    controller->AddTrigger("play");
    controller->AddTrigger("reset");
    controller->AddState({.name = "Waiting", .clip = WaitingClip()});
    controller->AddState({.name = "Story", .clip = StoryClip()});
    engine::AnimatorTransitionDefinition play;
    play.to = "Story";
    play.conditions = {{"play", engine::ConditionMode::If, 0.0f}};
    // "play" leads only out of "Waiting", so a tale already running is not started over by it; a
    // reset has to come first.
    controller->AddTransition("Waiting", play);
    engine::AnimatorTransitionDefinition reset;
    reset.to = "Waiting";
    reset.conditions = {{"reset", engine::ConditionMode::If, 0.0f}};
    // Any state includes "Waiting" itself, so a reset is also taken when the tale has not been
    // started.
    reset.canTransitionToSelf = true;
    controller->AddAnyStateTransition(reset);
    return controller;
  }();
  return shared;
}

engine::RectTransform& Stretch(engine::GameObject& parent, std::string name) {
  engine::RectTransform& rect = engine::CreateRect(parent, std::move(name));
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors in the parent's corners, a zero size delta means exactly the parent's size.
  rect.SetSizeDelta({0.0f, 0.0f});
  return rect;
}

// What stays in view at every shape: little Pip, the friend, and the cloud's way
// between them. Every tale stands them where the choreography does, so the one
// crop point, right of the picture's middle, suits all five.
constexpr engine::Rect kStoryKeep{580.0f, 270.0f, 1000.0f, 560.0f};

void BuildStage(engine::GameObject& root, int difficulty) {
  engine::RectTransform& stage = engine::CreateRect(root, kStage);
  stage.Owner().AddComponent<CustomImageSizer>().keep = kStoryKeep;
  for (const Layer& layer : kLayers) {
    engine::RectTransform& rect = Stretch(stage.Owner(), layer.name);
    rect.SetPivot(layer.pivot);
    rect.Owner().AddComponent<engine::CanvasGroup>();
    // Its picture arrives within the story's fade-in, over the cream cover.
    rect.Owner().AddComponent<engine::Image>().SetRaycastTarget(false);
    rect.Owner().AddComponent<StreamedTextures>(
        engine::AssetRef(StoryLayerKey(difficulty, layer.name)));
  }
}

void BuildCaptions(engine::GameObject& root, int difficulty) {
  engine::RectTransform& band = engine::CreateRect(root, "Captions");
  band.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  band.SetPivot({0.5f, 0.0f});
  band.SetAnchoredPosition({0.0f, 36.0f});
  band.SetSizeDelta({1480.0f, 200.0f});
  // Upright, a narrower band with room for a caption on three lines, clear of
  // the bottom edge where a hand rests.
  widgets::Upright(band, {0.5f, 0.0f}, {0.0f, 100.0f}, {1000.0f, 300.0f});
  auto& panel = band.Owner().AddComponent<engine::Image>();
  panel.SetColor({1.0f, 0.97f, 0.9f, 0.92f});
  panel.SetRaycastTarget(false);
  for (int i = 0; i < kCaptions; ++i) {
    engine::RectTransform& rect = Stretch(band.Owner(), "Caption" + std::to_string(i + 1));
    rect.SetSizeDelta({-60.0f, -24.0f});
    rect.Owner().AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    auto& text = rect.Owner().AddComponent<engine::TextWidget>();
    text.SetFontSize(58.0f);
    text.SetColor({0.07f, 0.07f, 0.07f, 1.0f});
    text.SetRaycastTarget(false);
    rect.Owner().AddComponent<Translatable>(StoryCaptionKey(difficulty, i + 1));
  }
}

// The top of each picture's sky and the bottom of its ground, which fill the
// screen above and below the picture where it is no taller (an upright screen).
constexpr std::array<engine::Color, kStoryScreenCount> kSkies = {{{0.74f, 0.9f, 0.97f, 1.0f},
                                                                  {0.99f, 0.9f, 0.76f, 1.0f},
                                                                  {0.24f, 0.25f, 0.45f, 1.0f},
                                                                  {0.75f, 0.89f, 0.95f, 1.0f},
                                                                  {0.17f, 0.23f, 0.42f, 1.0f}}};
constexpr std::array<engine::Color, kStoryScreenCount> kGrounds = {
    {PaletteColor(118, 189, 99), PaletteColor(134, 187, 87), PaletteColor(59, 101, 78),
     PaletteColor(132, 200, 110), PaletteColor(47, 79, 102)}};

void BuildGround(engine::GameObject& root, int difficulty) {
  engine::RectTransform& rect = Stretch(root, "Ground");
  rect.SetAnchorMax({1.0f, 0.5f});
  auto& ground = rect.Owner().AddComponent<engine::Image>();
  ground.SetColor(kGrounds[static_cast<std::size_t>(difficulty)]);
  ground.SetRaycastTarget(false);
}

engine::TemplateFactory StoryScreen(int difficulty) {
  return [difficulty](engine::GameObject& root) {
    root.SetName(std::string("Story") + DifficultyName(difficulty));
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<engine::CanvasGroup>();
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.SetColor(kSkies[static_cast<std::size_t>(difficulty)]);
    backdrop.SetRaycastTarget(false);
    BuildGround(root, difficulty);
    BuildStage(root, difficulty);
    BuildCaptions(root, difficulty);
    root.AddComponent<engine::Animator>().SetController(StoryController());
  };
}

}  // namespace

std::string StoryScreenTemplate(int difficulty) { return "Stories/" + std::to_string(difficulty); }

// The caption number counts from 1 here, unlike the index CaptionPath takes.
std::string StoryCaptionKey(int difficulty, int caption) {
  return std::string("Story ") + DifficultyName(difficulty) + " " + std::to_string(caption);
}

// Difficulty 2 with the layer "Cloud" gives "Pictures/Stories/2/Cloud", so each tale needs a
// picture for every name in kLayers.
std::string StoryLayerKey(int difficulty, const char* layer) {
  return "Pictures/Stories/" + std::to_string(difficulty) + "/" + layer;
}

void RegisterStoryScreenTemplates(engine::AssetCatalog& catalog) {
  for (int d = 0; d < kStoryScreenCount; ++d)
    catalog.RegisterTemplate(StoryScreenTemplate(d), StoryScreen(d));
}

}  // namespace game
