/*
 * Builds the whole title scene in one pass: the camera, the title screen component and a canvas
 * with its panels. The builders make the widgets, store in the title screen those it must change
 * later and bind the buttons to its methods, so that control runs from a button through the title
 * screen. Widgets get their wide places first; the upright places and the arrow links are added
 * afterwards by looking the widgets up by name. The level grid is a component of its own, which
 * the tabs call directly.
 */
#include "game/scenes/title_scene.h"

#include <array>
#include <string>

#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/render/lighting_settings.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_factory.h"

#include "game/scenes/model_kit.h"
#include "game/scenes/puzzle_templates.h"
#include "game/scenes/title_calm.h"
#include "game/scenes/title_gate.h"
#include "game/scenes/title_keys.h"
#include "game/scenes/title_shapes.h"
#include "game/scenes/title_slots.h"
#include "game/state/difficulties.h"
#include "game/state/languages.h"
#include "game/ui/app_version.h"
#include "game/ui/hand_pointers.h"
#include "game/ui/level_result.h"
#include "game/ui/levelselect_background_tumblewick.h"
#include "game/ui/levelselect_buttons.h"
#include "game/ui/scroll_rect_controller.h"
#include "game/ui/title_screen.h"
#include "game/ui/title_texts.h"
#include "game/widgets/custom_canvas_sizer.h"
#include "game/widgets/translatable.h"
#include "game/widgets/widget_kit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using kit::Rgb;
using namespace widgets;

// The difficulties' fills, told apart by their pips as well as by colour, and the
// ink that reads on each.
std::array<engine::Color, kDifficultyCount> DifficultyColors(engine::Color Difficulty::*which) {
  std::array<engine::Color, kDifficultyCount> colors{};
  // The pointer to member picks the fill or the ink, and the result keeps the order of
  // kDifficulties, so one index serves both arrays and the tabs.
  for (std::size_t d = 0; d < colors.size(); ++d) colors[d] = kDifficulties[d].*which;
  return colors;
}

engine::Camera& BuildCamera(engine::World& world) {
  GameObject& object = world.CreateObject("Main Camera");
  object.SetTag(std::string(engine::Camera::kMainCameraTag));
  auto& camera = object.AddComponent<engine::Camera>();
  // A starting value: FollowShapeWithTitleCamera sets 40, 50 or 68 degrees by the screen's shape.
  camera.SetFieldOfView(40.0f);
  camera.SetClipPlanes(0.3f, 200.0f);
  camera.SetBackgroundColor(Rgb(176, 222, 246));
  // The puzzle's scenery seen from low over its near edge, towards the trees and
  // the sky beyond, so the level select shows the place the level is played in.
  object.GetTransform().SetPosition({0.0f, 6.0f, -18.0f});
  // The aim drops 3 over a distance of 38, about 4.5 degrees below level, which keeps the horizon
  // well inside the picture.
  object.GetTransform().LookAt({0.0f, 3.0f, 20.0f});
  return camera;
}

// The panel's group, named by its row and handed to the title screen.
engine::CanvasGroup& TitlePanelGroup(GameObject& canvas, TitleScreen& title, TitlePanel panel,
                                     bool shown = false) {
  const TitleScreen::PanelRow& row = TitleScreen::PanelOf(panel);
  engine::CanvasGroup& group = Panel(canvas, row.name, shown);
  // The row holds a pointer to member, so the table decides both the panel's name and the title
  // screen's field that takes its group.
  title.*row.group = group;
  return group;
}

void BuildBackButton(GameObject& panel, TitleScreen& title, std::function<void()> action) {
  engine::Button& back = BackButton(panel, "Back", kTopLeft, {190.0f, -110.0f});
  title.Bind(back, std::move(action));
}

// The main menu: the game's name, the one big Play (or Continue) button, the
// saved games and the settings beneath it.
void BuildMenu(GameObject& canvas, TitleScreen& title) {
  // The menu is the one panel here built as shown; the others keep the default of hidden.
  engine::CanvasGroup& group = TitlePanelGroup(canvas, title, TitlePanel::Menu, true);
  GameObject& menu = group.Owner();

  engine::TextWidget& name = Label(Place(menu, "Title", kTop, {0.0f, -210.0f}, {1200.0f, 240.0f}),
                                   170.0f, Rgb(40, 84, 52));
  name.SetText("Brackenfold");
  name.SetOutlineColor(engine::Color::White());
  name.SetOutlineWidth(6.0f);

  engine::Button& play =
      FilledButton(menu, "Play", kCentre, {0.0f, 20.0f}, {620.0f, 200.0f}, kPrimary);
  // Play carries two captions, the one with an icon and the plain "Continue". The title screen
  // keeps both objects, since the two lie on the same button and only one should show at a time.
  title.playTxt =
      IconCaption(play.Owner(), "Play", "Play", 96.0f, 200.0f, true, "PlayText").Owner();
  title.continueTxt =
      OffsetCaption(play.Owner(), "Continue", 72.0f, 178.0f, true, "ContinueText").Owner();
  title.Bind(play, [&title] { title.GoToLevelSelect(); });
  title.firstSelected[0] = play;

  engine::Button& load =
      FilledButton(menu, "LoadGame", kCentre, {-300.0f, -210.0f}, {560.0f, 150.0f}, kSecondary);
  IconCaption(load.Owner(), "Games", "Load game", 48.0f, 150.0f);
  title.loadGameButtons.emplace_back(load);
  title.Bind(load, [&title] { title.GoToSaveslots(); });

  engine::Button& settings =
      FilledButton(menu, "Settings", kCentre, {300.0f, -210.0f}, {560.0f, 150.0f}, kSecondary);
  IconCaption(settings.Owner(), "Gear", "Settings", 48.0f, 150.0f);
  title.Bind(settings, [&title] { title.GoToSettings(); });

#ifndef __EMSCRIPTEN__
  // A browser tab is closed by the browser, not by the game. Top left, where no
  // button of the puzzle lies: a child tapping on where Pause was quits nothing.
  engine::Button& quit =
      FilledButton(menu, "Quit", kTopLeft, {185.0f, -110.0f}, {310.0f, 140.0f}, kSecondary);
  IconCaption(quit.Owner(), "Quit", "Quit", 44.0f, 140.0f);
  title.Bind(quit, [&title] { title.QuitGame(); });
#endif

  engine::RectTransform& version =
      Place(menu, "Version", {0.0f, 0.0f}, {40.0f, 30.0f}, {400.0f, 60.0f});
  // With anchor and pivot both at the bottom left, the position is the text's corner: it covers 40
  // to 440 across and 30 to 90 up.
  version.SetPivot({0.0f, 0.0f});
  Label(version, 36.0f)
      .SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Bottom);
  version.Owner().AddComponent<AppVersion>();

  // One footer for each language, in the order of kLanguages, so a language's index finds its
  // footer. They share one place, and showing two would print them over each other.
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    const char* ownName = kLanguages[i].ownName;
    engine::RectTransform& footer =
        Place(menu, std::string("Footer") + ownName, kBottom, {0.0f, 60.0f}, {900.0f, 70.0f});
    Label(footer, 40.0f).SetText(std::string("Brackenfold · ") + ownName);
    title.footers[i] = footer.Owner();
  }
}

// The saved games, under the panel's heading: choose one, or delete one.
void BuildSaveslots(GameObject& canvas, TitleScreen& title) {
  engine::CanvasGroup& group = TitlePanelGroup(canvas, title, TitlePanel::Saveslots);
  GameObject& panel = group.Owner();
  // The heading gets no text here; the title screen keeps the label to fill it in.
  title.loadGameTxt = Label(Place(panel, "Title", kTop, {0.0f, -110.0f}, {1200.0f, 140.0f}), 96.0f);
  BuildBackButton(panel, title, [&title] { title.GoToMenu(); });
  BuildSaveslotCards(panel, title);
}

// A level button: its number, its lock and its star displays as children 0 to 2,
// the order the level grid reads them in. The grid's arrangement places it.
void BuildLevelButton(GameObject& grid, TitleScreen& title, int index) {
  // The index counts from 0 and the name from 1, so index 0 is "Level1". The button starts at the
  // grid's centre, and PlaceLevels moves it later by its place among the grid's children.
  engine::RectTransform& rect =
      Place(grid, "Level" + std::to_string(index + 1), kCentre, {0.0f, 0.0f}, {200.0f, 200.0f});
  Box(rect, kDifficulties[0].color, true);
  auto& button = rect.Owner().AddComponent<engine::Button>();
  // A locked level stays solid, greyed, with its padlock: no see-through gaps.
  engine::ColorBlock colors;
  // Full alpha keeps the greyed button opaque.
  colors.disabled = {0.72f, 0.72f, 0.72f, 1.0f};
  button.SetColors(colors);
  GameObject& level = rect.Owner();
  engine::RectTransform& number = Place(level, "Number", kCentre, {0.0f, 20.0f}, {180.0f, 130.0f});
  Label(number, 96.0f, kDifficulties[0].captionInk);
  Icon(level, "Lock", IconKey("Lock"), kCentre, {0.0f, 0.0f}, {130.0f, 130.0f});
  engine::RectTransform& stars = Place(level, "Stars", kBottom, {0.0f, 34.0f}, {180.0f, 44.0f});
  const std::array<const char*, 3> kNames = {"One", "Two", "Three"};
  // Three displays lie on top of one another, holding one, two and three stars, so a result is
  // shown by picking one display rather than by counting stars.
  for (int count = 1; count <= 3; ++count) {
    engine::RectTransform& display =
        Fill(stars.Owner(), kNames[static_cast<std::size_t>(count - 1)]);
    for (int s = 0; s < count; ++s) {
      // Centres the row whatever its count: two stars stand at -26 and 26, three at -52, 0 and 52.
      // Three take 156 of the 180 there is.
      const float x = (static_cast<float>(s) - (static_cast<float>(count) - 1.0f) / 2.0f) * 52.0f;
      Icon(display.Owner(), "Star" + std::to_string(s + 1), IconKey("Star"), kCentre, {x, 0.0f},
           {52.0f, 52.0f});
    }
  }
  // The rim comes after the number, the lock and the stars, so whatever it adds cannot shift them
  // from children 0 to 2.
  Rim(level, 5.0f);
  // The index is captured by value, because the caller's loop variable is gone by the time of a
  // press.
  title.Bind(button, [&title, index] { title.GoToLevel(index); });
}

// Makes three strips of clouds and hands their rects to the component that drifts them. Nearer
// strips hang lower and have larger, more solid clouds, which gives the sky its depth.
void BuildClouds(GameObject& panel) {
  engine::RectTransform& sky = Fill(panel, "Clouds");
  auto& drift = sky.Owner().AddComponent<LevelselectBackgroundTumblewick>();
  const auto layer = [&](const char* name, float y, float size, float alpha) {
    engine::RectTransform& rect = engine::CreateRect(sky.Owner(), name);
    // Anchored along the whole top edge with no extra width, a strip is as wide as the sky and
    // `size` high.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetAnchoredPosition({0.0f, y});
    rect.SetSizeDelta({0.0f, size});
    for (int i = 0; i < 4; ++i) {
      // The clouds stand 520 apart from the strip's left edge, at 260, 780, 1300 and 1820, and are
      // twice as wide as high.
      Icon(rect.Owner(), "Cloud" + std::to_string(i + 1), IconKey("Cloud"), {0.0f, 0.5f},
           {260.0f + 520.0f * static_cast<float>(i), 0.0f}, {size * 2.0f, size},
           {1.0f, 1.0f, 1.0f, alpha});
    }
    return engine::Ref<engine::RectTransform>(rect);
  };
  drift.cloudsBack = layer("Back", -60.0f, 60.0f, 0.45f);
  drift.cloudsMid = layer("Mid", -120.0f, 80.0f, 0.6f);
  drift.cloudsFront = layer("Front", -190.0f, 100.0f, 0.8f);
}

// The level select: the drifting clouds, the difficulty's name, the grid in a
// scroll view that a narrow screen can slide, and the five tabs.
void BuildLevelselect(GameObject& canvas, TitleScreen& title) {
  engine::CanvasGroup& group = TitlePanelGroup(canvas, title, TitlePanel::Levelselect);
  GameObject& panel = group.Owner();
  // The clouds are built before the panel's other widgets, so they are its first child, with the
  // caption, the grid and the tabs after them.
  BuildClouds(panel);
  engine::TextWidget& caption =
      Label(Place(panel, "Difficulty", kTop, {0.0f, -120.0f}, {900.0f, 150.0f}), 110.0f);
  caption.SetOutlineColor(engine::Color::White());
  caption.SetOutlineWidth(6.0f);
  BuildBackButton(panel, title, [&title] { title.GoToMenu(); });

  engine::RectTransform& viewport =
      Place(panel, "Scroll", kCentre, {0.0f, 30.0f}, {1600.0f, 500.0f});
  auto& scroll = viewport.Owner().AddComponent<engine::ScrollView>();
  engine::RectTransform& content = engine::CreateRect(viewport.Owner(), "Content");
  // The content clings to the viewport's left edge and takes its full height; with the pivot on
  // that edge too, its x is how far it has slid. Only its width is set, 1600 here, and
  // ArrangeLevelGrid changes it with the screen's shape.
  content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  content.SetPivot({0.0f, 0.5f});
  content.SetSizeDelta({1600.0f, 0.0f});
  scroll.SetContent(content);
  auto& bounds = viewport.Owner().AddComponent<ScrollRectController>();
  bounds.maxX = 0.0f;

  // Room for two rows of six: 5 * 248 + 200 = 1440 across and 248 + 200 = 448 up. PlaceLevels
  // works the size out anew for each arrangement.
  engine::RectTransform& gridRect =
      Place(content.Owner(), "Grid", kCentre, {0.0f, 0.0f}, {1440.0f, 448.0f});
  // The buttons must go in by rising index with nothing before them, since PlaceLevels takes child
  // i of the grid as level i.
  for (int i = 0; i < kLevelButtonCount; ++i) BuildLevelButton(gridRect.Owner(), title, i);
  auto& grid = gridRect.Owner().AddComponent<LevelselectButtons>();
  grid.indicatorDifficulty = caption;
  grid.titlescreen = title;
  grid.buttonColors = DifficultyColors(&Difficulty::color);
  grid.numberColors = DifficultyColors(&Difficulty::captionInk);
  grid.indicatorColorOn = kInk;
  grid.indicatorColorOff = engine::Color::Clear();
  // Called once the buttons and the grid's fields are in place, because the arrangement looks the
  // buttons up and calls the grid.
  ArrangeLevelGrid(content, grid);

  engine::RectTransform& tabs = Place(panel, "Tabs", kBottom, {0.0f, 190.0f}, {1700.0f, 160.0f});
  for (int d = 0; d < kDifficultyCount; ++d) {
    const Difficulty& row = kDifficulties[static_cast<std::size_t>(d)];
    // Taking 2 from the index centres five tabs: they stand at -660, -330, 0, 330 and 660, with 30
    // between them. A sixth difficulty would need a new offset, and a new place in kUprightTabs.
    engine::Button& tab =
        FilledButton(tabs.Owner(), DifficultyCaption(d), kCentre,
                     {(static_cast<float>(d) - 2.0f) * 330.0f, 0.0f}, {300.0f, 150.0f}, row.color);
    engine::TextWidget& name = Caption(tab.Owner(), DifficultyCaption(d), 48.0f, false);
    const engine::Color ink = row.captionInk;
    name.SetColor(ink);
    name.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Top);
    engine::RectTransform& pips =
        Place(tab.Owner(), "Pips", kBottom, {0.0f, 34.0f}, {250.0f, 30.0f});
    // Difficulty d has d + 1 pips, centred: one at 0 for the first, and -80 to 80 in steps of 40
    // for the fifth.
    for (int p = 0; p <= d; ++p) {
      engine::RectTransform& pip = Place(
          pips.Owner(), "Pip" + std::to_string(p + 1), kCentre,
          {(static_cast<float>(p) - static_cast<float>(d) / 2.0f) * 40.0f, 0.0f}, {26.0f, 26.0f});
      Box(pip, ink);
    }
    // A bar over the tab marks the difficulty shown; the fill keeps its colour.
    engine::RectTransform& indicator =
        Place(tab.Owner(), "Indicator", kTop, {0.0f, 18.0f}, {260.0f, 16.0f});
    grid.indicatorButtons[static_cast<std::size_t>(d)] = Box(indicator, kInk);
    if (d == 0) grid.btnDifStarter = tab;
    // The tab's action tests this reference before use, as it may be pressed when the grid is no
    // longer there.
    engine::Ref<LevelselectButtons> gridRef = grid;
    title.Bind(tab, [gridRef, d] {
      if (gridRef) gridRef->SetButtons(d);
    });
  }
}

// Builds the button shared by sound and music. The switch itself lies in `action`; the builder
// only hands out the off mark through `offMark`, so that the title screen can show it to match the
// setting.
void BuildToggle(GameObject& panel, TitleScreen& title, const char* name, const char* icon,
                 const char* key, float x, engine::Ref<GameObject>& offMark,
                 std::function<void()> action) {
  engine::Button& button =
      FilledButton(panel, name, kCentre, {x, 120.0f}, {420.0f, 220.0f}, kSecondary);
  Icon(button.Owner(), "Icon", IconKey(icon), kTop, {0.0f, -80.0f}, {120.0f, 120.0f});
  engine::TextWidget& caption = Caption(button.Owner(), key, 52.0f);
  caption.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Bottom);
  // The off mark of the puzzle's switches too: one stroke from the icon's top left
  // to its bottom right, ink edged in white, so the off state reads without colour.
  engine::RectTransform& off = Place(button.Owner(), "Off", kTop, {0.0f, -80.0f}, {150.0f, 30.0f});
  Box(off, engine::Color::White());
  // The inset of 8 leaves a white edge round an ink stroke of 134 by 14.
  Box(Fill(off.Owner(), "Stroke", 8.0f), kInk);
  // The mark shares the icon's centre, 80 below the button's top, so the turn lays it right across
  // the icon.
  off.Owner().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -45.0f});
  offMark = off.Owner();
  title.Bind(button, std::move(action));
}

// Sound, music and language for everyone; the pages and the calm settings for
// grown-ups below them.
void BuildSettings(GameObject& canvas, TitleScreen& title) {
  engine::CanvasGroup& group = TitlePanelGroup(canvas, title, TitlePanel::Settings);
  GameObject& panel = group.Owner();
  engine::RectTransform& heading = Place(panel, "Title", kTop, {0.0f, -110.0f}, {1200.0f, 140.0f});
  Label(heading, 96.0f);
  heading.Owner().AddComponent<Translatable>("Settings");
  BuildBackButton(panel, title, [&title] { title.GoToMenu(); });

  // The object names given here and below are looked up again, by LinkTitleKeys and by the paths
  // in kUprightSpots, so a renamed button must be renamed there too.
  BuildToggle(panel, title, "Sound", "Sound", "Sound", -470.0f, title.soundOff,
              [&title] { title.HandleSound(); });
  BuildToggle(panel, title, "Music", "Music", "Music", 0.0f, title.musicOff,
              [&title] { title.HandleMusic(); });
  engine::Button& language =
      FilledButton(panel, "Language", kCentre, {470.0f, 120.0f}, {420.0f, 220.0f}, kSecondary);
  Icon(language.Owner(), "Icon", IconKey("Language"), kTop, {0.0f, -80.0f}, {120.0f, 120.0f});
  // Starts with the fallback language's own name; the title screen keeps the text to change it
  // later.
  title.languageTxt = Caption(language.Owner(), kFallbackLanguage.ownName, 52.0f, false);
  title.languageTxt->SetAlignment(engine::HorizontalAlignment::Center,
                                  engine::VerticalAlignment::Bottom);
  title.Bind(language, [&title] { title.HandleLanguage(); });

  engine::RectTransform& grownUps =
      Place(panel, "GrownUps", kCentre, {0.0f, -240.0f}, {1200.0f, 70.0f});
  Label(grownUps, 44.0f);
  grownUps.Owner().AddComponent<Translatable>("For grown-ups");
  // Three links and the calm settings, every one behind the parental gate.
  const std::array<const char*, 4> kEntries = {"Privacy", "Terms", "Website", "Calm"};
  // The captions' keys, matched by index to the object names above; the two lists must keep the
  // same order.
  const std::array<const char*, 4> kKeys = {"Privacy policy", "Terms of use", "Website",
                                            "Calm settings"};
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    // Four entries centred at -690, -230, 230 and 690, with 20 between them.
    engine::Button& entry =
        FilledButton(panel, kEntries[i], kCentre,
                     {(static_cast<float>(i) - 1.5f) * 460.0f, -380.0f}, {440.0f, 156.0f}, kCream);
    // Two lines' room at the least size: the French names of the pages wrap.
    Caption(entry.Owner(), kKeys[i], 40.0f);
    // The action is chosen by position, so moving an entry in the lists means moving its action
    // here.
    if (i == 0) title.Bind(entry, [&title] { title.ShowPrivacyPolicy(); });
    if (i == 1) title.Bind(entry, [&title] { title.ShowTermsOfUse(); });
    if (i == 2) title.Bind(entry, [&title] { title.GoToWebsite(); });
    if (i == 3) title.Bind(entry, [&title] { title.GoToCalmSettings(); });
  }
  // The calm panel goes on the canvas, beside the settings' panel and not inside it, so hiding the
  // settings does not hide it.
  BuildCalmSettings(canvas, title);
}

// Panels come first and the passes over them last: LayOutTitleUpright and LinkTitleKeys find
// widgets by name, and would warn or skip if the panels were not there yet. The gate is built
// after the other panels, as it lies over them.
void BuildInterface(engine::World& world, TitleScreen& title) {
  engine::Canvas& canvas = engine::CreateCanvas(world, "Titlescreen");
  canvas.Owner().AddComponent<widgets::CustomCanvasSizer>();
  BuildMenu(canvas.Owner(), title);
  BuildSaveslots(canvas.Owner(), title);
  BuildLevelselect(canvas.Owner(), title);
  BuildSettings(canvas.Owner(), title);
  BuildParentalGate(canvas.Owner(), title);
  LayOutTitleUpright(canvas.Owner());
  LinkTitleKeys(canvas.Owner(), title);
  HandPointers::AddTo(canvas.Owner());
}

}  // namespace

void BuildTitleScene(engine::World& world) {
  engine::LightingSettings::Of(world).ambientColor = {0.55f, 0.55f, 0.6f, 1.0f};
  engine::Camera& camera = BuildCamera(world);
  FollowShapeWithTitleCamera(camera);
  GameObject& root = world.CreateObject("TitleScreen");
  // The root stays inactive while the title screen is filled in and is switched on at the very
  // end, so the component does not go live with its camera, colours or panels still unset.
  root.SetActive(false);
  auto& title = root.AddComponent<TitleScreen>();
  title.mainCam = camera;
  // Each difficulty's scenery is kept as a reference by key, at the difficulty's own index.
  for (int d = 0; d < kDifficultyCount; ++d)
    title.m_environments[static_cast<std::size_t>(d)] =
        engine::AssetRef(DifficultyTemplateKey(d, "Scenery"));
  // Summary texts on the slots' blue: navy for the others, white for the one in play.
  title.colorBlue = Rgb(15, 28, 63);
  title.colorWhite = engine::Color::White();
  title.goldGradient = {Rgb(255, 236, 140), Rgb(255, 236, 140), Rgb(214, 150, 30),
                        Rgb(214, 150, 30)};
  title.websiteBase = LoadWebsiteSetting(engine::Paths::AssetsPath() / "settings" / "website.json");
  BuildInterface(world, title);
  root.SetActive(true);
}

}  // namespace game
