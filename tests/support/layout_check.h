#pragma once
// Checks of what a screen shows, read from a state dump's `widgets` (the app's
// --state-out, or app::BuildStateDump in-process): texts keep their words whole,
// are set at no less than the least size, lie inside their own boxes and the
// screen; buttons a child taps do not overlap; and a run in another language shows
// no English text that its own table translates.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

struct LayoutFault {
  std::string path;  // the widget's
  std::string kind;  // one of the kFault names below
  std::string detail;
};

inline constexpr std::string_view kBrokenWord = "broken word";
inline constexpr std::string_view kBelowLeastSize = "below least size";
inline constexpr std::string_view kOutsideBox = "outside its box";
inline constexpr std::string_view kOffScreen = "off screen";
inline constexpr std::string_view kOverlap = "overlaps a button";
inline constexpr std::string_view kTextOverButton = "lies over a button";
inline constexpr std::string_view kLeftInEnglish = "left in English";

// The text as the layout reads it: `<size=N>` tags left out.
[[nodiscard]] std::string PlainText(std::string_view text);
// Why the laid-out `lines` of `text` end inside a word, or nothing when every
// line ends at a space, after a hyphen or at a line feed, and together they give
// the whole text back.
[[nodiscard]] std::optional<std::string> LineBreakFault(std::string_view text,
                                                        const std::vector<std::string>& lines);

struct LayoutBox {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// A text as laid out in its widget: its rectangle and its box in one unit.
struct LaidOutText {
  std::string path;
  std::string text;  // as set, with any size tags
  std::vector<std::string> lines;
  float fontSize = 0.0f;
  LayoutBox textRect;
  LayoutBox box;
};

// Its words whole, at least the least size (the version label aside), inside its box.
void CheckLaidOutText(const LaidOutText& text, std::vector<LayoutFault>& faults);

// Every text of the dump: words whole, at least the least size (40; the version
// label aside), its laid-out rectangle inside its own box and the screen.
[[nodiscard]] std::vector<LayoutFault> TextFaults(const nlohmann::json& dump);
// Interactable buttons whose rectangles overlap, neither inside the other's
// object; a button that covers the whole screen (a tap catcher) is left out, and
// so is one that `reachable` (when given) says no finger can reach, as under a
// popup's card.
[[nodiscard]] std::vector<LayoutFault> ButtonOverlaps(
    const nlohmann::json& dump, const std::function<bool(const std::string&)>& reachable = {});

// Texts whose laid-out words lie over an aimable button of their own group that
// they do not belong to: a label run into its neighbour, a heading under a way back.
[[nodiscard]] std::vector<LayoutFault> TextsOverButtons(
    const nlohmann::json& dump, const std::function<bool(const std::string&)>& reachable = {});

// The texts of a language: every entry of its table (line feeds as shown), each
// of their lines, and the win titles the game holds for it.
[[nodiscard]] std::set<std::string> LanguageTexts(std::string_view table);
// Texts of the dump, or lines of them, that are English but not the language's.
[[nodiscard]] std::vector<LayoutFault> EnglishLeft(const nlohmann::json& dump,
                                                   const std::set<std::string>& english,
                                                   const std::set<std::string>& own);

// What a screen's dump gets wrong in `language`: its texts' faults, words over the
// buttons beside them (`reachable` as for ButtonOverlaps) and, in a language other
// than English, English left that its own table translates.
[[nodiscard]] std::vector<LayoutFault> ScreenTextFaults(
    const nlohmann::json& dump, std::string_view languageTable,
    const std::function<bool(const std::string&)>& reachable = {});

// Fails the test once for each fault, naming the screen, size, language and widget.
void ExpectNoLayoutFaults(std::string_view screen, std::string_view size, std::string_view language,
                          const std::vector<LayoutFault>& faults);

}  // namespace testing_support
