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
#include "game/ui/puzzle_hint.h"
#include "game/ui/shuffle_board.h"
#include "game/widgets/custom_canvas_sizer.h"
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
constexpr float kCaptionHeight = 68.0f;
const engine::Color kPanel = kit::Rgb(255, 248, 231);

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
      Place(rect.Owner(), "Text", {0.5f, 0.0f}, {0.0f, -34.0f}, {size + 160.0f, kCaptionHeight});
  engine::TextWidget& text = Label(caption, 40.0f, kInk);
  text.SetOutlineColor(engine::Color::White());
  caption.Owner().AddComponent<Translatable>(key);
  return button;
}

// A child of the button that its owner shows and hides: the on and off icons.
GameObject& SwitchIcon(engine::Button& button, const char* name, const char* icon) {
  engine::RectTransform& rect = Fill(button.Owner(), name);
  Picture(rect, icon);
  return rect.Owner();
}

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

engine::RectTransform& Panel(GameObject& popup, Vector2 size) {
  engine::RectTransform& panel = Place(popup, "Panel", {0.5f, 0.5f}, {0.0f, 20.0f}, size);
  panel.Owner().AddComponent<engine::Image>().SetColor(kPanel);
  return panel;
}

// The buttons in the top right corner stand side by side, the first at the edge.
// Each word has a box of its own under its button, a gap from its neighbour's and
// inside the screen's edge; the longest of every language fits it.
constexpr float kTopCaptionWidth = 280.0f;
constexpr float kTopCaptionGap = 20.0f;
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

void BuildTopBar(GameObject& canvas, GameUI& ui) {
  engine::RectTransform& top = Fill(canvas, "Top");
  GameObject& bar = top.Owner();

  engine::RectTransform& badge =
      Place(bar, "Difficulty", {0.0f, 1.0f}, {250.0f, -90.0f}, {420.0f, 120.0f});
  ui.difficultyImgs.push_back(badge.Owner().AddComponent<engine::Image>());
  engine::RectTransform& caption =
      Place(badge.Owner(), "Caption", {0.5f, 1.0f}, {0.0f, -42.0f}, {400.0f, 70.0f});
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
      Place(bar, "Level", {0.0f, 1.0f}, {560.0f, -90.0f}, {140.0f, 120.0f});
  ui.difficultyImgs.push_back(level.Owner().AddComponent<engine::Image>());
  engine::RectTransform& number = Fill(level.Owner(), "Number");
  ui.txtLevel = Label(number, 80.0f, kInk);
  ui.difficultyInkTxts.push_back(ui.txtLevel);

  // Small and neutral: the clock counts up and never hurries anyone.
  engine::RectTransform& timer = Place(bar, "Timer", {0.5f, 1.0f}, {0.0f, -70.0f}, {300.0f, 80.0f});
  engine::TextWidget& clock = Label(timer, 56.0f, kInk);
  clock.SetOutlineColor(engine::Color::White());
  ui.txtTimer = clock;

  engine::Button& restart = TopRightButton(bar, "Restart", "Restart", "Restart", 1);
  engine::Button& pause = TopRightButton(bar, "Pause", "Pause", "Settings", 0);
  engine::Button& hint = TopRightButton(bar, "Hint", "Hint", "Hint", 2);
  canvas.AddComponent<PuzzleHint>().hintButton = hint;
  ui.restartButton = restart;
  ui.pauseButton = pause;
  ui.buttonRestart = restart.Owner();
  ui.buttonPause = pause.Owner();
  ui.buttonHint = hint.Owner();
}

void BuildSettingsPopup(GameObject& canvas, GameUI& ui) {
  engine::CanvasGroup& popup = HiddenPopup(canvas, "Settings");
  ui.settingsPopup = popup;
  engine::RectTransform& panel = Panel(popup.Owner(), {1100.0f, 620.0f});
  engine::RectTransform& title =
      Place(panel.Owner(), "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 120.0f});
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
  ui.closeButton = IconButton(panel.Owner(), "Close", "Close", "Back", {1.0f, 1.0f},
                              {-90.0f, -90.0f}, kButtonSize);
}

void BuildStars(GameObject& panel, GameUI& ui) {
  for (int i = 0; i < UIBase::kStarCount; ++i) {
    const float x = -260.0f + 260.0f * static_cast<float>(i);
    const float y = i == 1 ? 190.0f : 165.0f;
    engine::RectTransform& slot =
        Place(panel, "Star" + std::to_string(i + 1), {0.5f, 0.5f}, {x, y}, {220.0f, 220.0f});
    Picture(slot, "StarEmpty");
    engine::RectTransform& won = Fill(slot.Owner(), "Won");
    Picture(won, "Star");
    ui.stars[static_cast<std::size_t>(i)] = won;
    engine::RectTransform& before =
        Place(panel, "Before" + std::to_string(i + 1), {0.5f, 0.5f},
              {-60.0f + 60.0f * static_cast<float>(i), 20.0f}, {52.0f, 52.0f});
    Picture(before, "Star");
    ui.starsWonPreviously[static_cast<std::size_t>(i)] = before.Owner();
  }
}

engine::TextWidget& Figure(GameObject& panel, const char* name, const char* key, float x) {
  engine::RectTransform& label = Place(panel, std::string(name) + "Label", {0.5f, 0.5f},
                                       {x, -30.0f}, {360.0f, kCaptionHeight});
  Label(label, 40.0f, kInk);
  label.Owner().AddComponent<Translatable>(key);
  engine::RectTransform& value = Place(panel, name, {0.5f, 0.5f}, {x, -90.0f}, {360.0f, 90.0f});
  return Label(value, 80.0f, kInk);
}

void BuildWinPopup(GameObject& canvas, GameUI& ui) {
  engine::CanvasGroup& popup = HiddenPopup(canvas, "Win");
  ui.winPopup = popup;
  engine::RectTransform& panel = Panel(popup.Owner(), {1300.0f, 980.0f});
  GameObject& body = panel.Owner();

  // The title lies on a ribbon of the difficulty's colour, in the ink that reads on it.
  engine::RectTransform& ribbon =
      Place(body, "Ribbon", {0.5f, 1.0f}, {0.0f, -90.0f}, {1300.0f, 180.0f});
  ui.difficultyImgs.push_back(widgets::Box(ribbon, kPanel));
  engine::RectTransform& title =
      Place(body, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {1200.0f, 160.0f});
  engine::TextWidget& wellDone = Label(title, 120.0f, kInk);
  ui.congratzTitle = wellDone;
  ui.difficultyInkTxts.push_back(wellDone);

  BuildStars(body, ui);
  ui.txtTimePopup = Figure(body, "Time", "Time", -220.0f);
  ui.txtMovesPopup = Figure(body, "Moves", "Moves", 220.0f);
  engine::RectTransform& completed =
      Place(body, "Completed", {0.5f, 0.5f}, {0.0f, -190.0f}, {1200.0f, 96.0f});
  // Two lines between the figures and the buttons: the end of the game says two
  // things, and a long language wraps.
  Label(completed, 40.0f, kInk).SetWrap(true);
  ui.txtCompleted = completed.Owner().GetComponent<engine::TextWidget>();

  engine::RectTransform& next = Fill(body, "Buttons");
  ui.buttons = next.Owner();
  ui.menuButtons.push_back(IconButton(next.Owner(), "Menu", "Home", "Menu", {0.5f, 0.0f},
                                      {-250.0f, 140.0f}, kButtonSize));
  ui.nextLevelButton = IconButton(next.Owner(), "Next", "Next", "Next level", {0.5f, 0.0f},
                                  {150.0f, 150.0f}, kNextButtonSize);
  engine::RectTransform& end = Fill(body, "EndOfGame");
  ui.endOfGameButtons = end.Owner();
  ui.menuButtons.push_back(IconButton(end.Owner(), "Menu", "Home", "Menu", {0.5f, 0.0f},
                                      {0.0f, 150.0f}, kNextButtonSize));
}

// Three colours of confetti over the board, falling; the win popup starts them.
void BuildConfetti(engine::World& world, GameUI& ui) {
  GameObject& root = world.CreateObject("Confetti");
  const engine::Color colors[] = {kit::Rgb(240, 228, 66), kit::Rgb(86, 180, 233),
                                  kit::Rgb(230, 120, 170)};
  for (int i = 0; i < 3; ++i) {
    GameObject& burst = world.CreateObject("Confetti" + std::to_string(i), &root);
    burst.GetTransform().SetPosition({-3.0f + 3.0f * static_cast<float>(i), 9.0f, 1.0f});
    auto& effect = burst.AddComponent<engine::ParticleEffect>();
    engine::ParticleSettings settings;
    settings.emissionRate = 30.0f;
    settings.burstCount = 30;
    settings.lifetime = 2.5f;
    settings.startSpeed = 3.0f;
    settings.startSize = 0.3f;
    settings.endSize = 0.25f;
    settings.startColor = colors[i];
    settings.endColor = {colors[i].r, colors[i].g, colors[i].b, 0.0f};
    settings.gravity = {0.0f, -3.0f, 0.0f};
    settings.spawnRadius = 3.0f;
    settings.spreadAngle = 60.0f;
    settings.maxParticles = 120;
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
  BuildConfetti(world, ui);
  owner.SetActive(true);
}

}  // namespace game
