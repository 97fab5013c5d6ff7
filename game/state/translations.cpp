#include "game/state/translations.h"

#include <algorithm>
#include <optional>

#include "engine/assets/text_resources.h"
#include "engine/core/log.h"
#include "engine/core/utf8_text.h"

#include "game/state/game_manager.h"
#include "game/state/languages.h"

namespace game {
namespace {

// Some editors start a UTF-8 file with one; left in, it would be part of the
// first key or text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits at every line feed and keeps empty entries: an empty line keeps its
// place in the numbering, and a final line feed gives a last, empty entry.
std::vector<std::string> SplitLines(std::string_view text) {
  // The text "a\n\nb\n" gives "a", "", "b" and "". An empty text still gives one empty entry, so
  // the result is never empty.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, lf - start));
    start = lf + 1;
  }
}

// The tables have no escapes but this one: backslash-n is a line break.
std::string ExpandLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The length is checked before the next character is read, so a backslash at the very end is
    // copied as it stands. Before any other character it is copied too.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::optional<engine::TextAsset> LoadOnce(std::string_view path,
                                          std::set<std::string, std::less<>>& failed) {
  // The set also holds tables that loaded but were refused for their line count, so those give
  // nothing here as well.
  if (failed.contains(path)) return std::nullopt;
  std::optional<engine::TextAsset> asset = engine::TextResources::Load(path);
  if (!asset) failed.emplace(path);
  return asset;
}

}  // namespace

void Translations::Init() {
  LoadKeys();
  SetLanguage(GameManager::Language());
}

void Translations::SetLanguage(int language) {
  int table = language;
  if (!HasTable(language)) {
    engine::Log::Warning("Language " + std::to_string(language) +
                         " has no translation table; the texts are shown in English.");
    table = kEnglish;
  }
  // English is loaded as the last resort from the start, since there is no further table to turn
  // to.
  if (LoadValues(TablePath(table), table == kEnglish)) return;
  const std::string english = TablePath(kEnglish);
  // English already in place is kept without reading it again. If English itself has just failed
  // to load, this second call returns at once through failedPaths_, and the former texts stay.
  if (valuesPath_ != english) LoadValues(english, true);
}

std::string Translations::GetStringValue(std::string_view key) {
  // An empty keysTxt means not loaded, as even an empty file gives one entry. The failed-path test
  // keeps a missing key table from being tried on every lookup.
  if (keysTxt.empty() && !failedPaths_.contains(kKeysPath)) {
    LoadKeys();
    SetLanguage(kEnglish);
  }
  std::string failure;
  // The first match wins, so a duplicate key further down is never reached.
  const auto found = std::find(keysTxt.begin(), keysTxt.end(), key);
  if (found == keysTxt.end()) {
    failure = "it is not in the key table";
  } else {
    const auto index = static_cast<std::size_t>(found - keysTxt.begin());
    // The index can lie past the end when no language table loaded or when a shorter English table
    // was taken as the last resort.
    if (index < valuesTxt.size()) return ExpandLineBreaks(valuesTxt[index]);
    failure = "it is on line " + std::to_string(index + 1) +
              " of the key table, but the language table has only " +
              std::to_string(valuesTxt.size()) + " lines";
  }
  engine::Log::Error("Error => Key '" + std::string(key) + "' not found! => " + failure);
  return std::string(kNotFoundText);
}

bool Translations::HasTable(int language) { return FindLanguage(language) != nullptr; }

std::string Translations::TablePath(int language) {
  return std::string(kTableFolder) + LanguageOrFallback(language).table;
}

void Translations::Reset() {
  keysTxt.clear();
  valuesTxt.clear();
  valuesPath_.clear();
  failedPaths_.clear();
  warnings_.clear();
}

void Translations::LoadKeys() {
  std::optional<std::string> text = ReadTable(kKeysPath);
  if (!text) return;
  // Key tables saved on Windows keep working: the keys must match exactly.
  std::erase(*text, '\r');
  keysTxt = TableLines(*text, kKeysPath);
}

bool Translations::LoadValues(const std::string& path, bool lastResort) {
  std::optional<std::string> text = ReadTable(path);
  if (!text) return false;
  if (text->empty() && !keysTxt.empty()) {
    const std::string fault =
        path + " is empty, but the key table has " + std::to_string(keysTxt.size()) + " lines";
    if (!lastResort) {
      WarnOnce(fault + "; the English texts are shown instead.");
      failedPaths_.emplace(path);
      return false;
    }
    WarnOnce(fault + "; it is used all the same, as there is no table to fall back on.");
  }
  std::vector<std::string> lines = TableLines(*text, path);
  // A line feed too many or too few at the end is the usual cause: every text
  // keeps the key of its own line, and a key past the table's end gets the
  // placeholder when it is looked up.
  if (!text->empty() && !keysTxt.empty() && lines.size() != keysTxt.size()) {
    WarnOnce(path + " has " + std::to_string(lines.size()) + " lines, but the key table has " +
             std::to_string(keysTxt.size()) + "; each text is kept for the key on its line.");
  }
  valuesTxt = std::move(lines);
  valuesPath_ = path;
  return true;
}

std::optional<std::string> Translations::ReadTable(std::string_view path) {
  std::optional<engine::TextAsset> asset = LoadOnce(path, failedPaths_);
  if (!asset) return std::nullopt;
  if (asset->text.starts_with(kByteOrderMark)) {
    asset->text.erase(0, kByteOrderMark.size());
    WarnOnce(std::string(path) + " starts with a UTF-8 byte-order mark; it is left out.");
  }
  return std::move(asset->text);
}

std::vector<std::string> Translations::TableLines(std::string_view text, std::string_view path) {
  std::vector<std::string> lines = SplitLines(text);
  std::size_t firstBad = 0;
  std::size_t badLines = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (engine::IsValidUtf8(lines[i])) continue;
    lines[i] = engine::ReplaceInvalidUtf8(lines[i]);
    if (badLines++ == 0) firstBad = i;
  }
  if (badLines > 0) {
    WarnOnce(std::string(path) + " has bytes that are not UTF-8 on line " +
             std::to_string(firstBad + 1) +
             (badLines > 1 ? " and on " + std::to_string(badLines - 1) + " more lines" : "") +
             "; each such sequence is shown as U+FFFD.");
  }
  return lines;
}

void Translations::WarnOnce(const std::string& message) {
  // The insert reports true only for a message not yet in the set, so repeats stay silent until
  // Reset.
  if (warnings_.insert(message).second) engine::Log::Warning(message);
}

}  // namespace game
