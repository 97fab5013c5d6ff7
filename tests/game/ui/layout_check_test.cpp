// The layout checks find what they are for on small made-up dumps: a word broken
// inside, a text below the least size or out of its box or the screen, two
// buttons over each other, and English left in another language.

#include "tests/support/layout_check.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using testing_support::LayoutFault;

// LineBreakFault gets the source text and the lines as they were drawn, and returns a value when a
// break falls inside a word or when text is missing.
TEST(LayoutCheckTest, LinesMayEndOnlyAtSpacesHyphensAndLineFeeds) {
  // The pairs differ in one point each. "Ye s" may break where "Yes" may not; a run of two spaces
  // may vanish at a break; a hyphen stays at the end of its line; an empty line between two line
  // feeds is kept. "Spielstand" for "Spielstand laden" is a fault because the rest was never
  // drawn.
  const struct {
    const char* text;
    // The lines hold what is seen, without size tags: "<size=30>Leer</size>" is drawn as "Leer".
    std::vector<std::string> lines;
    bool whole;
  } cases[] = {
      {"Nutzungsbedingungen", {"Nutzungsbedingung", "en"}, false},
      {"Ye s", {"Ye", "s"}, true},
      {"Yes", {"Ye", "s"}, false},
      {"Charger une partie", {"Charger une", "partie"}, true},
      {"Charger  une partie", {"Charger", "une partie"}, true},
      {"dix-huit", {"dix-", "huit"}, true},
      {"You completed 3 \u2013 well done!", {"You completed 3 \u2013", "well done!"}, true},
      {"Hoppla!\nWir versuchen", {"Hoppla!", "Wir versuchen"}, true},
      {"Hoppla!\n\nWir", {"Hoppla!", "", "Wir"}, true},
      {"<size=30>Leer</size>", {"Leer"}, true},
      {"Sterne\n<size=60>3</size>", {"Sterne", "3"}, true},
      {"Spielstand laden", {"Spielstand"}, false},
      {"Spielen", {"Spiel"}, false},
      {"Bravo\u00a0!", {"Bravo\u00a0!"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // No value means no fault, hence the negation against `whole`.
    EXPECT_EQ(!testing_support::LineBreakFault(c.text, c.lines).has_value(), c.whole);
  }
}

// Makes one text entry in the dump's form. Both rectangles are x, y, width and height; `box` is
// the widget's own area and `textRect` the area the letters take up, which may be larger.
json Text(const std::string& path, const std::string& text, std::vector<std::string> lines,
          float fontSize, std::vector<float> box, std::vector<float> textRect) {
  return {{"path", path},         {"kind", "Text"},        {"text", text},
          {"screen", box},        {"interactable", false}, {"lines", lines},
          {"fontSize", fontSize}, {"textRect", textRect}};
}

// Makes an interactable button entry with no text of its own; its caption is a separate Text entry
// beneath its path.
json Button(const std::string& path, std::vector<float> box) {
  return {
      {"path", path}, {"kind", "Button"}, {"text", ""}, {"screen", box}, {"interactable", true}};
}

// Keeps the order in which the faults were reported, so a comparison with a list checks the order
// as well. An empty result means the widget has no fault.
std::vector<std::string> Kinds(const std::vector<LayoutFault>& faults, const std::string& path) {
  std::vector<std::string> kinds;
  for (const LayoutFault& fault : faults) {
    if (fault.path == path) kinds.push_back(fault.kind);
  }
  return kinds;
}

TEST(LayoutCheckTest, TextsBelowTheLeastSizeOrOutOfTheirBoxesOrTheScreenAreFound) {
  // The pause text starts at y 558, two units before its box at 560, and so lies outside it. The
  // win text fits its box but ends at 1210 + 180 = 1390, beyond the screen's 1280. The slot's
  // widget has size 40, while the tag in its text sets 30.
  const json dump = {
      {"screen", {1280, 720}},
      {"widgets",
       {Text("Menu/Play/Text", "Play", {"Play"}, 96, {100, 100, 300, 120}, {150, 110, 200, 100}),
        Text("Menu/Version", "V0.1.0", {"V0.1.0"}, 36, {0, 0, 200, 40}, {0, 0, 120, 40}),
        Text("Top/Pause/Text", "Settings", {"Settings"}, 36, {1100, 560, 160, 37},
             {1110, 558, 140, 39}),
        Text("Slot1/Summary", "<size=30>Empty</size>", {"Empty"}, 40, {100, 100, 300, 400},
             {200, 300, 100, 40}),
        Text("Win/Next/Text", "Next level", {"Next level"}, 44, {1200, 20, 200, 60},
             {1210, 20, 180, 60})}}};
  const std::vector<LayoutFault> faults = testing_support::TextFaults(dump);
  EXPECT_TRUE(Kinds(faults, "Menu/Play/Text").empty());
  EXPECT_TRUE(Kinds(faults, "Menu/Version").empty()) << "the version label may be smaller";
  EXPECT_EQ(Kinds(faults, "Top/Pause/Text"),
            (std::vector<std::string>{"below least size", "outside its box"}));
  EXPECT_EQ(Kinds(faults, "Slot1/Summary"), std::vector<std::string>{"below least size"});
  EXPECT_EQ(Kinds(faults, "Win/Next/Text"), std::vector<std::string>{"off screen"});
}

TEST(LayoutCheckTest, ButtonsOverEachOtherAreFoundButNotTheirOwnPartsNorATapCatcher) {
  // Restart covers x 900 to 1000, so it shares 20 units with Pause, from 980, and 10 with Inner,
  // from 990. Pause ends at 1080, just where Menu begins, and touching edges are no overlap.
  const json dump = {
      {"screen", {1280, 720}},
      {"widgets",
       {Button("Skip/Catcher", {0, 0, 1280, 720}), Button("Top/Restart", {900, 600, 100, 100}),
        Button("Top/Pause", {980, 600, 100, 100}), Button("Top/Pause/Inner", {990, 610, 80, 80}),
        Button("Top/Menu", {1080, 600, 100, 100})}}};
  const std::vector<LayoutFault> faults = testing_support::ButtonOverlaps(dump);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].path, "Top/Restart");
  // The colon ends the path in the detail, so this can't match "Top/Pause/Inner" by mistake.
  EXPECT_NE(faults[0].detail.find("Top/Pause:"), std::string::npos) << faults[0].detail;
  EXPECT_EQ(faults[1].path, "Top/Restart");
  // The second argument tells which buttons can be reached. Without Restart, what remains is Pause
  // with its own inner part and Menu beside it.
  EXPECT_TRUE(testing_support::ButtonOverlaps(
                  dump, [](const std::string& path) { return path != "Top/Restart"; })
                  .empty())
      << "a button no finger reaches overlaps nothing";
}

// A word run into the button beside it is found; its own button, and a button of
// another group under a popup's text, are not.
TEST(LayoutCheckTest, AWordOverAButtonBesideItIsFoundButNotOverItsOwnOrAnotherLayers) {
  // The letters of "Neu starten" run from x 870 to 1030 and y 590 to 630, so they cover the last
  // 10 units of Hint, which ends at 880. "Super!" crosses both buttons, but its path begins with
  // "Win" and theirs with "Top".
  const json dump = {
      {"screen", {1280, 720}},
      {"widgets",
       {Button("Top/Restart", {900, 600, 100, 100}), Button("Top/Hint", {780, 600, 100, 100}),
        Text("Top/Restart/Text", "Neu starten", {"Neu starten"}, 40, {860, 590, 180, 40},
             {870, 590, 160, 40}),
        Text("Top/Hint/Text", "Tipp", {"Tipp"}, 40, {780, 590, 100, 40}, {800, 590, 60, 40}),
        Text("Win/Title", "Super!", {"Super!"}, 120, {700, 580, 500, 140}, {750, 590, 400, 120})}}};
  const std::vector<LayoutFault> faults = testing_support::TextsOverButtons(dump);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].path, "Top/Restart/Text");
  EXPECT_EQ(faults[0].kind, "lies over a button");
  EXPECT_NE(faults[0].detail.find("Top/Hint:"), std::string::npos) << faults[0].detail;
}

TEST(LayoutCheckTest, EnglishLeftInAnotherLanguageIsFoundButNotAWordBothShare) {
  const std::set<std::string> english = testing_support::LanguageTexts("English");
  const std::set<std::string> german = testing_support::LanguageTexts("German");
  // "Level" is a word in both languages and must pass. The caption has an English first line and a
  // German second one, and must still be found.
  const json dump = {
      {"screen", {1280, 720}},
      {"widgets",
       {Text("Story/Skip/Text", "Skip", {"Skip"}, 48, {0, 0, 200, 60}, {0, 0, 100, 60}),
        Text("Loading", "Loading...", {"Loading..."}, 48, {0, 0, 300, 60}, {0, 0, 200, 60}),
        Text("Top/Level/Caption", "Level", {"Level"}, 48, {0, 0, 200, 60}, {0, 0, 100, 60}),
        Text("Story/Caption",
             "Meet the skunk family of Brackenfold:\nMama, Papa und der kleine Pip.", {}, 48,
             {0, 0, 900, 120}, {0, 0, 800, 120}),
        Text("Menu/Play/Text", "Spielen", {"Spielen"}, 48, {0, 0, 200, 60}, {0, 0, 100, 60})}}};
  std::vector<std::string> paths;
  for (const LayoutFault& fault : testing_support::EnglishLeft(dump, english, german)) {
    EXPECT_EQ(fault.kind, "left in English");
    paths.push_back(fault.path);
  }
  // The faults come in the order of the dump's widgets.
  EXPECT_EQ(paths, (std::vector<std::string>{"Story/Skip/Text", "Loading", "Story/Caption"}));
}

}  // namespace
