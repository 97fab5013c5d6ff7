#include "game/scenes/game_interface.h"

#include <string>

#include "engine/render/particle_effect.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_factory.h"

#include "game/audio/sound_keys.h"
#include "game/audio/stars_audio.h"
#include "game/scenes/model_kit.h"
#include "game/state/difficulties.h"
#include "game/ui/game_ui.h"
#include "game/ui/hand_pointers.h"
#include "game/ui/puzzle_hint.h"
#include "game/ui/shuffle_board.h"
#include "game/widgets/custom_canvas_sizer.h"
#include "game/widgets/screen_shape.h"
#include "game/widgets/streamed_textures.h"
#include "game/widgets/translatable.h"
#include "game/widgets/widget_kit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using widgets::Fill;
using widgets::kInk;
using widgets::Label;
using widgets::Place;

constexpr int kInterfaceSortOrder = 10;
// Buttons a child hits without aiming: secondary ones at 140, the next level at 200.
constexpr float kButtonSize = 140.0f;
constexpr float kNextButtonSize = 200.0f;
// A caption's box holds a line of 40 units, the least size, whole.
constexpr float kCaptionHeight = 72.0f;
const engine::Color kPanel = kit::Rgb(255, 248, 231);

// The picture is named by an asset key, so "Star" becomes "Icons/Star", and StreamedTextures sits
// on the same object as the image it serves. Taps pass through unless asked for, because most
// pictures are decoration and only a button's own face should catch them.
engine::Image& Picture(engine::RectTransform& rect, const char* icon, bool raycast = false) {
  auto& image = rect.Owner().AddComponent<engine::Image>();
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(raycast);
  rect.Owner().AddComponent<StreamedTextures>(engine::AssetRef(std::string("Icons/") + icon));
  return image;
}

// An icon button with its word under it, as a child who cannot read yet still
// knows it by the picture. A switch has no icon of its own: its on and off icons
// lie over a clear face.
engine::Button& IconButton(GameObject& parent, std::string name, const char* icon, const char* key,
                           Vector2 anchor, Vector2 at, float size) {
  engine::RectTransform& rect = Place(parent, std::move(name), anchor, at, {size, size});
  if (icon) {
    Picture(rect, icon, /*raycast=*/true);
  } else {
    rect.Owner().AddComponent<engine::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  }
  auto& button = rect.Owner().AddComponent<engine::Button>();
  engine::RectTransform& caption =
      Place(rect.Owner(), "Text", {0.5f, 0.0f}, {0.0f, -40.0f}, {size + 160.0f, kCaptionHeight});
  engine::TextWidget& text = Label(caption, 40.0f, kInk);
  text.SetOutlineColor(engine::Color::White());
  caption.Owner().AddComponent<Translatable>(key);
  return button;
}

// A child of the button that its owner shows and hides: the on and off icons.
GameObject& SwitchIcon(engine::Button& button, const char* name, const char* icon) {
  // The on and off icons both fill the button and both start active, so the owner has to hide one
  // of them.
  engine::RectTransform& rect = Fill(button.Owner(), name);
  Picture(rect, icon);
  return rect.Owner();
}

// The popup is hidden by its group and not by deactivating it. All three settings matter: it
// covers the whole canvas, so with alpha alone at zero it would go on swallowing the taps meant
// for the board. Showing it means reversing all three.
engine::CanvasGroup& HiddenPopup(GameObject& canvas, std::string name) {
  engine::RectTransform& rect = Fill(canvas, std::move(name));
  auto& group = rect.Owner().AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0.0f);
  group.SetInteractable(false);
  group.SetBlocksInput(false);
  // The dimmed backdrop takes every tap meant for what lies under the popup.
  rect.Owner().AddComponent<engine::Image>().SetColor({0.05f, 0.08f, 0.12f, 0.5f});
  return group;
}

// A card over the popup's backdrop, centred at `at`, and at `uprightAt` with a
// size of its own on upright screens.
engine::RectTransform& Panel(GameObject& popup, Vector2 at, Vector2 size, Vector2 uprightAt,
                             Vector2 uprightSize) {
  engine::RectTransform& panel = Place(popup, "Panel", {0.5f, 0.5f}, at, size);
  panel.Owner().AddComponent<engine::Image>().SetColor(kPanel);
  return widgets::Upright(panel, {0.5f, 0.5f}, uprightAt, uprightSize);
}

// The buttons in the top right corner stand side by side, the first at the edge.
// Each word has a box of its own under its button, a gap from its neighbour's and
// inside the screen's edge; the longest of every language fits it at the least size.
constexpr float kTopCaptionWidth = 280.0f;
constexpr float kTopCaptionGap = 32.0f;
constexpr float kTopCaptionFont = 40.0f;
constexpr float kTopEdgeMargin = 20.0f;

engine::Button& TopRightButton(GameObject& bar, std::string name, const char* icon, const char* key,
                               int fromEdge) {
  const float firstX = -(kTopEdgeMargin + kTopCaptionWidth / 2.0f);
  const float x = firstX - static_cast<float>(fromEdge) * (kTopCaptionWidth + kTopCaptionGap);
  engine::Button& button =
      IconButton(bar, std::move(name), icon, key, {1.0f, 1.0f}, {x, -110.0f}, kButtonSize);
  GameObject* caption = button.Owner().FindChild("Text");
  caption->GetComponent<engine::RectTransform>()->SetSizeDelta({kTopCaptionWidth, kCaptionHeight});
  caption->GetComponent<engine::TextWidget>()->SetFontSize(kTopCaptionFont);
  return button;
}

// Wide, the difficulty, the level and the clock share the top edge with the
// buttons. Upright the edge is too short for all of them: the difficulty and the
// level keep it, narrower, and the clock goes under them.
void BuildTopBar(GameObject& canvas, GameUI& ui) {
  engine::RectTransform& top = Fill(canvas, "Top");
  GameObject& bar = top.Owner();

  engine::RectTransform& badge =
      widgets::Upright(Place(bar, "Difficulty", {0.0f, 1.0f}, {250.0f, -90.0f}, {420.0f, 120.0f}),
                       {0.0f, 1.0f}, {180.0f, -90.0f}, {300.0f, 120.0f});
  ui.difficultyImgs.push_back(badge.Owner().AddComponent<engine::Image>());
  // An ink rim: the tag stands out on a ground of its own colour (Starter's green).
  widgets::Rim(badge.Owner(), 3.0f);
  engine::RectTransform& caption = widgets::Upright(
      Place(badge.Owner(), "Caption", {0.5f, 1.0f}, {0.0f, -42.0f}, {400.0f, 70.0f}), {0.5f, 1.0f},
      {0.0f, -42.0f}, {280.0f, 70.0f});
  // The caption and pips take the ink that reads on the difficulty's colour.
  ui.txtDifficulty = Label(caption, 56.0f, kInk);
  ui.difficultyInkTxts.push_back(ui.txtDifficulty);
  for (int pip = 0; pip < kDifficultyCount; ++pip) {
    engine::RectTransform& dot =
        Place(badge.Owner(), "Pip" + std::to_string(pip), {0.5f, 0.0f},
              {-80.0f + 40.0f * static_cast<float>(pip), 24.0f}, {26.0f, 26.0f});
    dot.Owner().AddComponent<engine::Image>().SetColor(kInk);
    ui.difficultyPips.emplace_back(dot.Owner());
  }

  engine::RectTransform& level =
      widgets::Upright(Place(bar, "Level", {0.0f, 1.0f}, {560.0f, -90.0f}, {140.0f, 120.0f}),
                       {0.0f, 1.0f}, {420.0f, -90.0f}, {140.0f, 120.0f});
  ui.difficultyImgs.push_back(level.Owner().AddComponent<engine::Image>());
  widgets::Rim(level.Owner(), 3.0f);
  engine::RectTransform& number = Fill(level.Owner(), "Number");
  ui.txtLevel = Label(number, 80.0f, kInk);
  ui.difficultyInkTxts.push_back(ui.txtLevel);

  // Small and neutral: the clock counts up and never hurries anyone.
  engine::RectTransform& timer =
      widgets::Upright(Place(bar, "Timer", {0.5f, 1.0f}, {0.0f, -70.0f}, {200.0f, 80.0f}),
                       {0.0f, 1.0f}, {180.0f, -240.0f}, {260.0f, 80.0f});
  engine::TextWidget& clock = Label(timer, 56.0f, kInk);
  clock.SetOutlineColor(engine::Color::White());
  ui.txtTimer = clock;
  ui.clockParts.push_back(timer.Owner());

  engine::Button& restart = TopRightButton(bar, "Restart", "Restart", "Restart", 1);
  // The title's gear: one picture for the settings everywhere.
  engine::Button& pause = TopRightButton(bar, "Pause", "Gear", "Settings", 0);
  engine::Button& hint = TopRightButton(bar, "Hint", "Hint", "Hint", 2);
  // Upright there is no room for a third in the row: the bulb stands under the
  // level's number, clear of the title's Quit in the corner a child may tap again.
  engine::RectTransform& hintRect = *hint.Owner().GetComponent<engine::RectTransform>();
  widgets::Upright(hintRect, {0.0f, 1.0f}, {395.0f, -255.0f}, hintRect.SizeDelta());
  canvas.AddComponent<PuzzleHint>().hintButton = hint;
  ui.restartButton = restart;
  ui.pauseButton = pause;
  ui.buttonRestart = restart.Owner();
  ui.buttonPause = pause.Owner();
  ui.buttonHint = hint.Owner();
}

// The settings card lies under the top bar's words, on either shape.
void BuildSettingsPopup(GameObject& canvas, GameUI& ui) {
  engine::CanvasGroup& popup = HiddenPopup(canvas, "Settings");
  ui.settingsPopup = popup;
  constexpr Vector2 kPanelSize{1100.0f, 620.0f};
  constexpr Vector2 kUprightPanelSize{1000.0f, 620.0f};
  engine::RectTransform& panel =
      Panel(popup.Owner(), {0.0f, -20.0f}, kPanelSize, {0.0f, -20.0f}, kUprightPanelSize);
  // The way back at the top left, as on every screen of the title; the heading
  // beside it, centred on the rest of the top.
  constexpr Vector2 kBackAt{20.0f + widgets::kBackSize.x / 2.0f,
                            -20.0f - widgets::kBackSize.y / 2.0f};
  ui.closeButton = widgets::BackButton(panel.Owner(), "Close", widgets::kTopLeft, kBackAt);
  constexpr float kTitleLeft = 40.0f + widgets::kBackSize.x;
  constexpr float kTitleWidth = kPanelSize.x - kTitleLeft - 40.0f;
  constexpr float kUprightTitleWidth = kUprightPanelSize.x - kTitleLeft - 40.0f;
  engine::RectTransform& title =
      widgets::Upright(Place(panel.Owner(), "Title", widgets::kTopLeft,
                             {kTitleLeft + kTitleWidth / 2.0f, kBackAt.y}, {kTitleWidth, 120.0f}),
                       widgets::kTopLeft, {kTitleLeft + kUprightTitleWidth / 2.0f, kBackAt.y},
                       {kUprightTitleWidth, 120.0f});
  Label(title, 80.0f, kInk);
  title.Owner().AddComponent<Translatable>("Settings");

  engine::Button& sound =
      IconButton(panel.Owner(), "Sound", nullptr, "Sound", {0.5f, 0.5f}, {-300.0f, -40.0f}, 180.0f);
  ui.icnSoundOn = SwitchIcon(sound, "On", "SoundOn");
  ui.icnSoundOff = SwitchIcon(sound, "Off", "SoundOff");
  engine::Button& music =
      IconButton(panel.Owner(), "Music", nullptr, "Music", {0.5f, 0.5f}, {0.0f, -40.0f}, 180.0f);
  ui.icnMusicOn = SwitchIcon(music, "On", "MusicOn");
  ui.icnMusicOff = SwitchIcon(music, "Off", "MusicOff");
  ui.soundButton = sound;
  ui.musicButton = music;
  ui.menuButtons.push_back(
      IconButton(panel.Owner(), "Menu", "Home", "Menu", {0.5f, 0.5f}, {300.0f, -40.0f}, 180.0f));
}

// The win card's parts are placed from the card's top centre. Wide, the card is
// low and broad, under the top bar and clear of the bottom edge at a height of
// 1080: the stars under the title, the figures and the end line to the left of
// the buttons. Upright it is tall, everything stacked.
constexpr Vector2 kTopCentre{0.5f, 1.0f};

engine::RectTransform& OnCard(GameObject& parent, std::string name, Vector2 wideAt,
                              Vector2 uprightAt, Vector2 size, Vector2 uprightSize) {
  return widgets::Upright(Place(parent, std::move(name), kTopCentre, wideAt, size), kTopCentre,
                          uprightAt, uprightSize);
}
engine::RectTransform& OnCard(GameObject& parent, std::string name, Vector2 wideAt,
                              Vector2 uprightAt, Vector2 size) {
  return OnCard(parent, std::move(name), wideAt, uprightAt, size, size);
}

void BuildStars(GameObject& panel, GameUI& ui) {
  for (int i = 0; i < UIBase::kStarCount; ++i) {
    const float step = static_cast<float>(i - 1);
    const float lift = i == 1 ? 15.0f : 0.0f;
    engine::RectTransform& slot =
        OnCard(panel, "Star" + std::to_string(i + 1), {240.0f * step, -265.0f + lift},
               {260.0f * step, -265.0f + lift}, {190.0f, 190.0f}, {210.0f, 210.0f});
    Picture(slot, "StarEmpty");
    engine::RectTransform& won = Fill(slot.Owner(), "Won");
    Picture(won, "Star");
    ui.stars[static_cast<std::size_t>(i)] = won;
    const Vector2 before{60.0f * step, -398.0f};
    engine::RectTransform& earlier =
        OnCard(panel, "Before" + std::to_string(i + 1), before, before, {52.0f, 52.0f});
    Picture(earlier, "Star");
    ui.starsWonPreviously[static_cast<std::size_t>(i)] = earlier.Owner();
  }
}

engine::TextWidget& Figure(GameObject& panel, const char* name, const char* key, float wideX,
                           float uprightX) {
  engine::RectTransform& label =
      OnCard(panel, std::string(name) + "Label", {wideX, -470.0f}, {uprightX, -470.0f},
             {300.0f, kCaptionHeight}, {360.0f, kCaptionHeight});
  Label(label, 40.0f, kInk);
  label.Owner().AddComponent<Translatable>(key);
  engine::RectTransform& value =
      OnCard(panel, name, {wideX, -545.0f}, {uprightX, -545.0f}, {300.0f, 90.0f}, {360.0f, 90.0f});
  return Label(value, 80.0f, kInk);
}

// Next is the primary button: on the right wide, the nearer one to the card's
// middle upright. Words under buttons get a box as wide as the gap allows.
void BuildWinButtons(GameObject& body, GameUI& ui) {
  engine::RectTransform& next = Fill(body, "Buttons");
  ui.buttons = next.Owner();
  engine::Button& menu =
      IconButton(next.Owner(), "Menu", "Home", "Menu", kTopCentre, {180.0f, -560.0f}, kButtonSize);
  widgets::Upright(*menu.Owner().GetComponent<engine::RectTransform>(), kTopCentre,
                   {-250.0f, -840.0f}, {kButtonSize, kButtonSize});
  ui.menuButtons.push_back(menu);
  engine::Button& onward = IconButton(next.Owner(), "Next", "Next", "Next level", kTopCentre,
                                      {530.0f, -560.0f}, kNextButtonSize);
  widgets::Upright(*onward.Owner().GetComponent<engine::RectTransform>(), kTopCentre,
                   {150.0f, -830.0f}, {kNextButtonSize, kNextButtonSize});
  ui.nextLevelButton = onward;
  engine::RectTransform& end = Fill(body, "EndOfGame");
  ui.endOfGameButtons = end.Owner();
  engine::Button& home = IconButton(end.Owner(), "Menu", "Home", "Menu", kTopCentre,
                                    {530.0f, -560.0f}, kNextButtonSize);
  widgets::Upright(*home.Owner().GetComponent<engine::RectTransform>(), kTopCentre, {0.0f, -830.0f},
                   {kNextButtonSize, kNextButtonSize});
  ui.menuButtons.push_back(home);
}

void BuildWinPopup(GameObject& canvas, GameUI& ui) {
  engine::CanvasGroup& popup = HiddenPopup(canvas, "Win");
  ui.winPopup = popup;
  engine::RectTransform& panel =
      Panel(popup.Owner(), {0.0f, -102.0f}, {1440.0f, 760.0f}, {0.0f, -90.0f}, {1000.0f, 1040.0f});
  GameObject& body = panel.Owner();

  // The title lies on a ribbon of the difficulty's colour, in the ink that reads on it.
  engine::RectTransform& ribbon =
      OnCard(body, "Ribbon", {0.0f, -85.0f}, {0.0f, -85.0f}, {1440.0f, 170.0f}, {1000.0f, 170.0f});
  ui.difficultyImgs.push_back(widgets::Box(ribbon, kPanel));
  engine::RectTransform& title =
      OnCard(body, "Title", {0.0f, -85.0f}, {0.0f, -85.0f}, {1200.0f, 150.0f}, {900.0f, 150.0f});
  engine::TextWidget& wellDone = Label(title, 120.0f, kInk);
  ui.congratzTitle = wellDone;
  ui.difficultyInkTxts.push_back(wellDone);

  BuildStars(body, ui);
  ui.txtTimePopup = Figure(body, "Time", "Time", -520.0f, -220.0f);
  ui.clockParts.push_back(ui.txtTimePopup->Owner());
  if (GameObject* label = body.FindChild("TimeLabel")) ui.clockParts.push_back(*label);
  ui.txtMovesPopup = Figure(body, "Moves", "Moves", -180.0f, 220.0f);
  // Two lines under the figures: the end of the game says two things, and a long
  // language wraps.
  engine::RectTransform& completed = OnCard(body, "Completed", {-350.0f, -660.0f}, {0.0f, -660.0f},
                                            {680.0f, 140.0f}, {900.0f, 140.0f});
  Label(completed, 40.0f, kInk).SetWrap(true);
  ui.txtCompleted = completed.Owner().GetComponent<engine::TextWidget>();
  BuildWinButtons(body, ui);
}

// Three colours of confetti over the board, falling; the win popup starts them.
void BuildConfetti(engine::World& world, GameUI& ui) {
  // Made in the world and not under the canvas, so switching the canvas off or on does not touch
  // it.
  GameObject& root = world.CreateObject("Confetti");
  const engine::Color colors[] = {kit::Rgb(240, 228, 66), kit::Rgb(86, 180, 233),
                                  kit::Rgb(230, 120, 170)};
  for (int i = 0; i < 3; ++i) {
    GameObject& burst = world.CreateObject("Confetti" + std::to_string(i), &root);
    burst.GetTransform().SetPosition({-3.0f + 3.0f * static_cast<float>(i), 9.0f, 1.0f});
    auto& effect = burst.AddComponent<engine::ParticleEffect>();
    engine::ParticleSettings settings;
    // At 30 a second for 2.5 seconds, about 75 pieces are alive at once; the burst of 30 brings
    // that to 105, within the limit of 120, so none should be held back.
    settings.emissionRate = 30.0f;
    settings.burstCount = 30;
    settings.lifetime = 2.5f;
    settings.startSpeed = 3.0f;
    settings.startSize = 0.3f;
    settings.endSize = 0.25f;
    settings.startColor = colors[i];
    // Same colour with no alpha, so the pieces fade out without changing hue.
    settings.endColor = {colors[i].r, colors[i].g, colors[i].b, 0.0f};
    settings.gravity = {0.0f, -3.0f, 0.0f};
    settings.spawnRadius = 3.0f;
    settings.spreadAngle = 60.0f;
    settings.maxParticles = 120;
    // Seeds 11, 12 and 13: the three bursts differ from each other but start from the same seeds
    // in each run.
    settings.randomSeed = static_cast<std::uint32_t>(11 + i);
    effect.SetSettings(settings);
    ui.confetti.push_back(effect);
  }
}

}  // namespace

void BuildGameInterface(engine::World& world) {
  engine::Canvas& canvas = engine::CreateCanvas(world, "GameUI", kInterfaceSortOrder);
  canvas.Owner().AddComponent<widgets::CustomCanvasSizer>();
  GameObject& owner = canvas.Owner();
  // Everything is wired before the interface's own start looks at it.
  owner.SetActive(false);
  auto& ui = owner.AddComponent<GameUI>();
  owner.AddComponent<ShuffleBoard>();
  ui.starsAudio = owner.AddComponent<StarsAudio>(std::vector<engine::AssetRef>{
      sounds::kStar1.Ref(), sounds::kStar2.Ref(), sounds::kStar3.Ref()});
  BuildTopBar(owner, ui);
  BuildSettingsPopup(owner, ui);
  BuildWinPopup(owner, ui);
  HandPointers::AddTo(owner);
  BuildConfetti(world, ui);
  owner.SetActive(true);
}

}  // namespace game
