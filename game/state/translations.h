#pragma once
// Every text the player reads, looked up by key. One key table is shared by all
// languages and one text table is held for the current language; line i of the
// one belongs to line i of the other. A static service that lives for the whole run.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/languages.h"

namespace game {

class Translations {
 public:
  static constexpr std::string_view kKeysPath = "Translations/keys";
  static constexpr std::string_view kTableFolder = "Translations/";
  static constexpr std::string_view kNotFoundText = "This is not the string you are looking for!";
  static constexpr int kEnglish = kFallbackLanguageCode;

  // The key table, one entry per line, carriage returns removed.
  static inline std::vector<std::string> keysTxt;
  // The current language's table, one entry per line, exactly as stored.
  static inline std::vector<std::string> valuesTxt;

  // Loads the key table and the table of the saved language.
  static void Init();
  // Loads the table of a language code. A code without a table of its own gets
  // the English table; a table that cannot be loaded, or is empty, leaves English
  // in place. A table whose line count differs from the key table's is used with
  // one warning: each text belongs to the key on its line.
  static void SetLanguage(int language);
  // The text of a key in the current language, with every backslash-n turned into
  // a line feed. A key that is missing gives a fixed placeholder and one error line.
  // Before any table is loaded, the tables are loaded on the spot, in English.
  [[nodiscard]] static std::string GetStringValue(std::string_view key);

  // Every language of kLanguages has a table.
  [[nodiscard]] static bool HasTable(int language);
  // "Translations/" followed by the language's table name: "Translations/English";
  // the fallback language's table for a language without one.
  [[nodiscard]] static std::string TablePath(int language);

  // Forgets both tables and every failed load, as at the start of a run.
  static void Reset();

 private:
  static void LoadKeys();
  // `lastResort`: the table is used even when it is empty.
  static bool LoadValues(const std::string& path, bool lastResort);
  // The table's text without a leading byte-order mark, or nothing.
  static std::optional<std::string> ReadTable(std::string_view path);
  // The table's lines; a sequence that is not UTF-8 becomes U+FFFD, with one
  // warning that names the table and the line.
  static std::vector<std::string> TableLines(std::string_view text, std::string_view path);
  static void WarnOnce(const std::string& message);

  // The table valuesTxt came from, and the tables that could not be loaded or were
  // refused: a missing file is reported once and not read again on every lookup.
  static inline std::string valuesPath_;
  static inline std::set<std::string, std::less<>> failedPaths_;
  // A language table is read again on every change of language; its faults are
  // told once a run.
  static inline std::set<std::string, std::less<>> warnings_;
};

}  // namespace game
