#include "game/scenes/init_scene.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_factory.h"

#include "game/audio/audio_manager.h"
#include "game/flow/dynamic_optimisation.h"
#include "game/flow/init.h"
#include "game/flow/loader_timeout.h"
#include "game/flow/loading_screen.h"
#include "game/flow/loading_screens.h"
#include "game/flow/message_manager.h"
#include "game/flow/save_notices.h"
#include "game/flow/scene_loader.h"
#include "game/flow/story_screens.h"
#include "game/flow/transition_game.h"
#include "game/flow/transition_shape.h"
#include "game/input/global_input_manager.h"
#include "game/ui/hand_pointers.h"
#include "game/widgets/custom_canvas_sizer.h"
#include "game/widgets/screen_shape.h"
#include "game/widgets/translatable.h"
#include "game/widgets/widget_kit.h"

namespace game {
namespace {

void BuildUiCamera(engine::World& world) {
  engine::GameObject& object = world.CreateObject("UiCamera");
  object.SetTag(kUiCameraTag);
  object.AddComponent<engine::Camera>().SetProjection(engine::Camera::Projection::Orthographic);
  world.KeepAcrossScenes(object);
}

// Over every scene's interface; the message popup is over the loading screen, so
// the time-out's message shows on the screen that takes the player home, and the
// loading screen is over the story, which a time-out drops as it covers.
constexpr int kStorySortOrder = 95;
constexpr int kLoadingScreenSortOrder = 100;
constexpr int kMessageSortOrder = 110;

void ConfigureLoadingScreen(LoadingScreen& loading) {
  loading.m_vantorelTransition = engine::AssetRef(kLogoScreenTemplate);
  loading.m_defaultTransition = engine::AssetRef(kDefaultScreenTemplate);
  TransitionImages pictures;
  for (int i = 0; i < kLoadingPictureCount; ++i)
    pictures.m_transitions.emplace_back(LoadingPictureTemplate(i));
  loading.transitionImagesPerGame.push_back(std::move(pictures));
}

engine::GameObject& BuildLoadingIcon(engine::GameObject& overlay) {
  engine::RectTransform& rect = engine::CreateRect(overlay, "LoadingIcon");
  rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
  rect.SetPivot({1.0f, 0.0f});
  rect.SetAnchoredPosition({-60.0f, 40.0f});
  rect.SetSizeDelta({480.0f, 90.0f});
  auto& text = rect.Owner().AddComponent<engine::TextWidget>();
  text.SetFontSize(56.0f);
  // Ink in a white outline thick enough to read by, on the logo's cream as on any
  // loading picture.
  text.SetColor(widgets::kInk);
  text.SetOutlineColor(engine::Color::White());
  text.SetOutlineWidth(widgets::kLegibleOutline);
  text.SetAlignment(engine::HorizontalAlignment::Right, engine::VerticalAlignment::Bottom);
  text.SetRaycastTarget(false);
  rect.Owner().AddComponent<Translatable>("Loading");
  return rect.Owner();
}

void BuildLoadingScreen(engine::World& world) {
  engine::Canvas& canvas = engine::CreateCanvas(world, "LoadingScreen", kLoadingScreenSortOrder);
  canvas.Owner().AddComponent<widgets::CustomCanvasSizer>();
  engine::GameObject& overlay = canvas.Owner();
  overlay.AddComponent<engine::CanvasGroup>();
  auto& loading = overlay.AddComponent<LoadingScreen>();
  loading.loadingIcon = BuildLoadingIcon(overlay);
  ConfigureLoadingScreen(loading);
}

engine::RectTransform& FullScreen(engine::GameObject& parent, std::string name) {
  engine::RectTransform& rect = engine::CreateRect(parent, std::move(name));
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return rect;
}

// The story's own warm cream: its covers and its shape.
constexpr engine::Color kStoryCream{1.0f, 0.96f, 0.86f, 1.0f};

engine::Image& Cover(engine::GameObject& overlay, std::string name) {
  auto& image = FullScreen(overlay, std::move(name)).Owner().AddComponent<engine::Image>();
  // Faded in from clear.
  image.SetColor({kStoryCream.r, kStoryCream.g, kStoryCream.b, 0.0f});
  image.SetRaycastTarget(false);
  return image;
}

// Wide enough for the longest word beside its icon ("Überspringen").
constexpr engine::Vector2 kSkipSize{460.0f, 140.0f};

engine::Button& BuildSkipButton(engine::GameObject& skip) {
  engine::RectTransform& rect = engine::CreateRect(skip, "Button");
  rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect.SetPivot({1.0f, 1.0f});
  rect.SetAnchoredPosition({-48.0f, -48.0f});
  rect.SetSizeDelta({kSkipSize.x, kSkipSize.y});
  rect.Owner().AddComponent<engine::CanvasGroup>();
  // An ink edge around the orange face, so the button stands out on any sky.
  auto& edge = rect.Owner().AddComponent<engine::Image>();
  edge.SetColor({0.07f, 0.07f, 0.07f, 1.0f});
  // Deaf and off until the second counted tap.
  edge.SetRaycastTarget(false);
  auto& button = rect.Owner().AddComponent<engine::Button>();
  button.SetInteractable(false);
  engine::RectTransform& faceRect = FullScreen(rect.Owner(), "Face");
  faceRect.SetSizeDelta({-12.0f, -12.0f});
  auto& face = faceRect.Owner().AddComponent<engine::Image>();
  face.SetColor({1.0f, 0.69f, 0.23f, 1.0f});
  face.SetRaycastTarget(false);
  button.SetTargetGraphic(face);
  // Onwards to the end, for a child who cannot read the word beside it.
  widgets::IconCaption(rect.Owner(), "Skip", "Skip", 60.0f, kSkipSize.y)
      .SetColor({0.24f, 0.15f, 0.05f, 1.0f});
  // On the button alone: the catcher beside it takes taps, not aims.
  HandPointers::AddTo(rect.Owner());
  return button;
}

void BuildStoryTransition(engine::World& world) {
  engine::Canvas& canvas = engine::CreateCanvas(world, "TransitionGame", kStorySortOrder);
  canvas.Owner().AddComponent<widgets::CustomCanvasSizer>();
  engine::GameObject& overlay = canvas.Owner();
  overlay.AddComponent<engine::CanvasGroup>();
  auto& story = overlay.AddComponent<TransitionGame>();
  story.lastFade = Cover(overlay, "LastFade");
  // Over the first cover and under the loading caption: it closes over the screen
  // the story leaves and opens onto the one it leads to, when the story and the
  // final cover are clear.
  story.transition = BuildTransitionShape(overlay, kStoryCream);
  story.loadingText = BuildLoadingIcon(overlay);
  story.screenParent = FullScreen(overlay, "Screen");
  story.fader = Cover(overlay, "Fader");

  engine::GameObject& skip = FullScreen(overlay, "Skip").Owner();
  // The whole screen takes the taps that reveal the skip button, unseen.
  engine::RectTransform& catcher = FullScreen(skip, "Catcher");
  catcher.Owner().AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  story.skipCatcher = catcher.Owner().AddComponent<engine::Button>();
  story.skipButton = BuildSkipButton(skip);
  story.skipGroup = story.skipButton->GetComponent<engine::CanvasGroup>();

  GameScreens screens;
  for (int d = 0; d < kStoryScreenCount; ++d)
    screens.m_screens.emplace_back(StoryScreenTemplate(d));
  story.allScreens.push_back(std::move(screens));
}

void BuildMessagePopup(engine::World& world) {
  engine::Canvas& canvas = engine::CreateCanvas(world, "MessageManager", kMessageSortOrder);
  canvas.Owner().AddComponent<widgets::CustomCanvasSizer>();
  engine::RectTransform& banner = engine::CreateRect(canvas.Owner(), "Banner");
  banner.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  banner.SetPivot({0.5f, 1.0f});
  banner.SetSizeDelta({-240.0f, 200.0f});
  // Upright, the banner's two sentences wrap: a taller banner nearly as wide as the screen.
  widgets::Upright(banner, {0.5f, 1.0f}, {0.0f, -48.0f}, {1000.0f, 320.0f});
  auto& group = banner.Owner().AddComponent<engine::CanvasGroup>();
  // A message never stands in the way of a finger.
  group.SetBlocksInput(false);
  group.SetInteractable(false);
  auto& background = banner.Owner().AddComponent<engine::Image>();

  engine::RectTransform& textRect = engine::CreateRect(banner.Owner(), "Message");
  textRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  textRect.SetSizeDelta({-80.0f, -24.0f});
  auto& text = textRect.Owner().AddComponent<engine::TextWidget>();
  text.SetFontSize(52.0f);

  auto& messages = canvas.Owner().AddComponent<MessageManager>();
  messages.banner = banner;
  // In place 48 below the top edge; out of sight just above it.
  messages.inPosition = {0.0f, -48.0f};
  messages.outPosition = {0.0f, banner.SizeDelta().y};
  messages.background = background;
  messages.message = text;
  background.SetColor(messages.green);
  canvas.Owner().AddComponent<SaveNotices>();
}

}  // namespace

void BuildInitScene(engine::World& world) {
  // The boot has no 3-D scenery, but the window clears to the logo's white
  // through a main camera of its own, dropped with the boot scene.
  engine::GameObject& mainCamera = world.CreateObject("Main Camera");
  mainCamera.SetTag(std::string(engine::Camera::kMainCameraTag));
  mainCamera.AddComponent<engine::Camera>().SetBackgroundColor(engine::Color::White());
  BuildUiCamera(world);
  // Before anything that reads the pointer: it decides whether the mouse plays as a finger.
  world.CreateObject("GlobalInputManager").AddComponent<GlobalInputManager>();
  world.CreateObject("SceneLoader").AddComponent<SceneLoader>();
  world.CreateObject("LoaderTimeout").AddComponent<LoaderTimeout>();
  BuildLoadingScreen(world);
  BuildStoryTransition(world);
  BuildMessagePopup(world);
  world.CreateObject("DynamicOptimisation").AddComponent<DynamicOptimisation>();
  // Before the save is read: the load applies both volumes to it.
  world.CreateObject("AudioManager").AddComponent<AudioManager>();
  // Last: the others are in place when the boot starts asking for them.
  world.CreateObject("Init").AddComponent<Init>();
  engine::Log::Dev("The start-up scene is built.");
}

}  // namespace game
