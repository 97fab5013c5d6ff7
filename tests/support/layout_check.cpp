/*
 * Looks for layout faults in a JSON dump of a screen's widgets: badly broken lines, text too
 * small, out of its box or off the screen, overlapping buttons and texts, and texts left in
 * English. The finders return lists of faults, and ExpectNoLayoutFaults turns such a list into
 * test failures. ScreenTextFaults joins the findings about texts, while ButtonOverlaps stands by
 * itself. The dump is read as a const JSON value, where `[]` needs the key to exist, so "lines"
 * and "textRect" are asked for first.
 */
#include "tests/support/layout_check.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/ui/text/rich_text.h"
#include "engine/ui/text_widget.h"

#include "game/state/languages.h"

namespace testing_support {
namespace {

using nlohmann::json;

// A pixel either way for rounding: the drawer places text on whole pixels.
constexpr float kSlack = 1.0f;

// Needed because the parser yields codepoints while the lines compared with them are UTF-8. U+2010
// takes the three-byte branch: 0xE0 | 2, 0x80 | 0 and 0x80 | 0x10 give E2 80 90.
void AppendUtf8(std::uint32_t codepoint, std::string& out) {
  if (codepoint < 0x80) {
    out += static_cast<char>(codepoint);
  } else if (codepoint < 0x800) {
    out += static_cast<char>(0xC0 | (codepoint >> 6));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else if (codepoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codepoint >> 12));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codepoint >> 18));
    out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codepoint & 0x3F));
  }
}

// A line may end after a hyphen: "-", U+2010 or U+2013, as the layout breaks.
bool EndsWithHyphen(std::string_view line) {
  return line.ends_with("-") || line.ends_with("\u2010") || line.ends_with("\u2013");
}

using Box = LayoutBox;

Box BoxOf(const json& values) {
  return {values[0].get<float>(), values[1].get<float>(), values[2].get<float>(),
          values[3].get<float>()};
}

// An edge may stick out by up to one pixel: with the outer box at x 100, an inner x of 99 passes
// and 98.5 does not.
bool Inside(const Box& inner, const Box& outer) {
  return inner.x + kSlack >= outer.x && inner.y + kSlack >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The shared stretch has to be over a pixel on both axes. Boxes that touch share 0, and boxes
// apart give a negative stretch, so neither counts.
bool Overlap(const Box& a, const Box& b) {
  return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > kSlack &&
         std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > kSlack;
}

std::string Describe(const Box& box) {
  std::ostringstream out;
  out << '[' << box.x << ", " << box.y << ", " << box.width << ", " << box.height << ']';
  return out.str();
}

// Here "screen" is the pair of width and height; in a widget the same key holds a full box of
// four.
Box ScreenOf(const json& dump) {
  return {0.0f, 0.0f, dump["screen"][0].get<float>(), dump["screen"][1].get<float>()};
}

// The smallest `<size=N>` the text sets, if any.
std::optional<float> SmallestSizeTag(const std::string& text) {
  // Compiled once. Only plain numbers match, so sizes with a sign or a percent mark are passed
  // over.
  static const std::regex tag("<size=([0-9.]+)>");
  std::optional<float> smallest;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator();
       ++it) {
    const float size = std::stof((*it)[1].str());
    smallest = smallest ? std::min(*smallest, size) : size;
  }
  return smallest;
}

void CheckSize(const LaidOutText& text, std::vector<LayoutFault>& faults) {
  if (text.path.ends_with("/Version")) return;
  const float least = engine::TextWidget::kLeastFontSize;
  const std::optional<float> tagged = SmallestSizeTag(text.text);
  // The margin absorbs float rounding. At most one fault comes of a text, and its own size goes
  // before that of a tag.
  if (text.fontSize < least - 0.01f) {
    faults.push_back(
        {text.path, std::string(kBelowLeastSize), "set at " + std::to_string(text.fontSize)});
  } else if (tagged && *tagged < least) {
    faults.push_back(
        {text.path, std::string(kBelowLeastSize), "a part at " + std::to_string(*tagged)});
  }
}

// The entry and each of its lines, as a widget shows them.
void AddWithLines(const std::string& text, std::set<std::string>& texts) {
  // A text of two lines adds three strings, the whole and each line, so that a widget showing just
  // one of the lines is still recognised.
  texts.insert(text);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) texts.insert(line);
  }
}

// A table's entry as shown: each backslash-n a line feed.
std::string WithLineFeeds(std::string_view entry) {
  std::string shown;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    // The bound is tested first, so a backslash at the very end is kept as it stands.
    if (entry[i] == '\\' && i + 1 < entry.size() && entry[i + 1] == 'n') {
      shown.push_back('\n');
      ++i;
    } else {
      shown.push_back(entry[i]);
    }
  }
  return shown;
}

}  // namespace

// Only the codepoints of the parsed text are kept, so the checks see it without its tags.
std::string PlainText(std::string_view text) {
  engine::RichText rich;
  engine::ParseRichText(text, engine::TextWidget::kDefaultFontSize, rich);
  std::string plain;
  for (const std::uint32_t codepoint : rich.codepoints) AppendUtf8(codepoint, plain);
  return plain;
}

// Replays the lines against the plain text, with `at` as the place reached. "ice cream" as "ice"
// and "cream" passes: after "ice" `at` is 3 and the space moves `next` to 4. As "ice cr" and "eam"
// it fails, since nothing lies between the lines at 6 and the first ends in no hyphen.
std::optional<std::string> LineBreakFault(std::string_view text,
                                          const std::vector<std::string>& lines) {
  const std::string plain = PlainText(text);
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // A line longer than what is left compares unequal, so `at` never passes the end of the text.
    if (plain.compare(at, line.size(), line) != 0) {
      return "line " + std::to_string(i + 1) + " \"" + line + "\" is not what follows in \"" +
             plain + "\"";
    }
    at += line.size();
    if (i + 1 == lines.size()) break;
    std::size_t next = at;
    while (next < plain.size() && plain[next] == ' ') ++next;
    // Just one line feed is taken per break: an empty line in the text must have its own empty
    // entry in `lines`.
    if (next < plain.size() && plain[next] == '\n') {
      ++next;
    } else if (next == at && !EndsWithHyphen(line)) {
      return "\"" + line + "\" / \"" + lines[i + 1] + "\": the line ends inside a word";
    }
    at = next;
  }
  // Spaces may be left over at the end, but a line feed may not. With no lines at all, the whole
  // text is reported here.
  if (plain.find_first_not_of(' ', at) != std::string::npos) {
    return "the lines leave out \"" + plain.substr(at) + "\"";
  }
  return std::nullopt;
}

void CheckLaidOutText(const LaidOutText& text, std::vector<LayoutFault>& faults) {
  if (const auto fault = LineBreakFault(text.text, text.lines)) {
    faults.push_back({text.path, std::string(kBrokenWord), *fault});
  }
  CheckSize(text, faults);
  if (!Inside(text.textRect, text.box)) {
    faults.push_back({text.path, std::string(kOutsideBox),
                      Describe(text.textRect) + " in " + Describe(text.box)});
  }
}

std::vector<LayoutFault> TextFaults(const json& dump) {
  std::vector<LayoutFault> faults;
  const Box screen = ScreenOf(dump);
  for (const json& widget : dump["widgets"]) {
    if (widget["kind"] != "Text" || !widget.contains("lines")) continue;
    const LaidOutText text{widget["path"],
                           widget["text"],
                           widget["lines"].get<std::vector<std::string>>(),
                           widget["fontSize"].get<float>(),
                           BoxOf(widget["textRect"]),
                           BoxOf(widget["screen"])};
    // Judged without its tags, so a text of nothing but markup is skipped too.
    if (PlainText(text.text).find_first_not_of(" \n") == std::string::npos) continue;
    CheckLaidOutText(text, faults);
    if (!Inside(text.textRect, screen)) {
      faults.push_back({text.path, std::string(kOffScreen),
                        Describe(text.textRect) + " on " + Describe(screen)});
    }
  }
  return faults;
}

namespace {

// The interactable buttons a finger can aim at, by path and screen rectangle.
std::vector<std::pair<std::string, Box>> AimableButtons(
    const json& dump, const std::function<bool(const std::string&)>& reachable) {
  const Box screen = ScreenOf(dump);
  std::vector<std::pair<std::string, Box>> buttons;
  for (const json& widget : dump["widgets"]) {
    if (widget["kind"] != "Button" || !widget["interactable"].get<bool>()) continue;
    const Box box = BoxOf(widget["screen"]);
    // An empty `reachable` rules out no button.
    const std::string path = widget["path"];
    // A catcher of taps anywhere is no button to aim at.
    if (Inside(screen, box) || (reachable && !reachable(path))) continue;
    buttons.emplace_back(path, box);
  }
  return buttons;
}

// The path of the widget a button stands in.
std::string GroupOf(const std::string& button) { return button.substr(0, button.rfind('/')); }

// The slash keeps "Menu/Playground" from counting as part of "Menu/Play".
bool Within(const std::string& path, const std::string& ancestor) {
  return path == ancestor || path.starts_with(ancestor + "/");
}

}  // namespace

std::vector<LayoutFault> ButtonOverlaps(const json& dump,
                                        const std::function<bool(const std::string&)>& reachable) {
  const std::vector<std::pair<std::string, Box>> buttons = AimableButtons(dump, reachable);
  std::vector<LayoutFault> faults;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Each pair is met once; the fault carries the path of the button that comes first in the
    // dump, and the other goes in the detail.
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const auto& [a, boxA] = buttons[i];
      const auto& [b, boxB] = buttons[j];
      if (Within(b, a) || Within(a, b)) continue;
      if (Overlap(boxA, boxB)) {
        faults.push_back(
            {a, std::string(kOverlap), b + ": " + Describe(boxA) + " " + Describe(boxB)});
      }
    }
  }
  return faults;
}

std::vector<LayoutFault> TextsOverButtons(
    const json& dump, const std::function<bool(const std::string&)>& reachable) {
  const std::vector<std::pair<std::string, Box>> buttons = AimableButtons(dump, reachable);
  std::vector<LayoutFault> faults;
  for (const json& widget : dump["widgets"]) {
    if (widget["kind"] != "Text" || !widget.contains("textRect")) continue;
    const std::string path = widget["path"];
    if (PlainText(widget["text"].get<std::string>()).find_first_not_of(" \n") == std::string::npos)
      continue;
    const Box text = BoxOf(widget["textRect"]);
    // For the button "Popup/Row/Yes" the group is "Popup/Row": the text "Popup/Row/Label" is
    // checked, the button's own "Popup/Row/Yes/Text" and the outer "Popup/Title" are not. A text
    // gets a fault for each button it covers.
    for (const auto& [button, box] : buttons) {
      // Only a text of the button's own group, beside it: one of another group or
      // canvas lies on a layer of its own (a story, a popup, the gate's card).
      if (!Within(path, GroupOf(button)) || Within(path, button) || !Overlap(text, box)) continue;
      faults.push_back({path, std::string(kTextOverButton),
                        button + ": " + Describe(text) + " " + Describe(box)});
    }
  }
  return faults;
}

std::set<std::string> LanguageTexts(std::string_view table) {
  std::set<std::string> texts;
  std::ifstream in(std::string(BRACKENFOLD_SOURCE_DIR) + "/assets/resources/Translations/" +
                   std::string(table) + ".txt");
  for (std::string entry; std::getline(in, entry);) {
    // A table with CRLF ends would otherwise leave a carriage return on each entry, and the shown
    // text would not equal it.
    if (!entry.empty() && entry.back() == '\r') entry.pop_back();
    AddWithLines(WithLineFeeds(entry), texts);
  }
  // These captions come from the language list and not from the table file.
  for (const game::GameLanguage& language : game::kLanguages) {
    if (table != language.table) continue;
    for (const char* title : language.wellDone) texts.insert(title);
    texts.insert(language.backCaption);
  }
  return texts;
}

std::vector<LayoutFault> EnglishLeft(const json& dump, const std::set<std::string>& english,
                                     const std::set<std::string>& own) {
  std::vector<LayoutFault> faults;
  for (const json& widget : dump["widgets"]) {
    if (widget["kind"] != "Text") continue;
    std::set<std::string> shown;
    AddWithLines(PlainText(widget["text"].get<std::string>()), shown);
    for (const std::string& text : shown) {
      // A word that both languages share is in `own` as well and is no fault. Only a whole text or
      // a whole line is matched.
      if (english.contains(text) && !own.contains(text)) {
        faults.push_back({widget["path"], std::string(kLeftInEnglish), "\"" + text + "\""});
        break;
      }
    }
  }
  return faults;
}

std::vector<LayoutFault> ScreenTextFaults(
    const json& dump, std::string_view languageTable,
    const std::function<bool(const std::string&)>& reachable) {
  std::vector<LayoutFault> faults = TextFaults(dump);
  const std::vector<LayoutFault> covering = TextsOverButtons(dump, reachable);
  faults.insert(faults.end(), covering.begin(), covering.end());
  // Against itself the fallback language would find nothing, each text being in both sets.
  if (languageTable != game::kFallbackLanguage.table) {
    const std::vector<LayoutFault> english = EnglishLeft(
        dump, LanguageTexts(game::kFallbackLanguage.table), LanguageTexts(languageTable));
    faults.insert(faults.end(), english.begin(), english.end());
  }
  return faults;
}

void ExpectNoLayoutFaults(std::string_view screen, std::string_view size, std::string_view language,
                          const std::vector<LayoutFault>& faults) {
  // Takes no account of the known faults: each one in the list is a failure, and an empty list
  // passes.
  for (const LayoutFault& fault : faults) {
    ADD_FAILURE() << screen << " at " << size << " in " << language << ": " << fault.path << " "
                  << fault.kind << ": " << fault.detail;
  }
}

}  // namespace testing_support
