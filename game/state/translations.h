#pragma once
// Every text the player reads, looked up by key. One key table is shared by all
// languages and one text table is held for the current language; line i of the
// one belongs to line i of the other. A static service that lives for the whole run.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/system_language.h"

namespace game {

class Translations {
 public:
  static constexpr std::string_view kKeysPath = "Translations/keys";
  static constexpr std::string_view kTableFolder = "Translations/";
  static constexpr std::string_view kNotFoundText = "This is not the string you are looking for!";
  static constexpr int kEnglish = static_cast<int>(engine::SystemLanguage::English);

  // The key table, one entry per line, carriage returns removed.
  static inline std::vector<std::string> keysTxt;
  // The current language's table, one entry per line, exactly as stored.
  static inline std::vector<std::string> valuesTxt;

  // Loads the key table and the table of the saved language.
  static void Init();
  // Loads the table of a language code. A code without a table of its own gets
  // the English table; a table that cannot be loaded leaves English in place.
  static void SetLanguage(int language);
  // The text of a key in the current language, with every backslash-n turned into
  // a line feed. A key that is missing gives a fixed placeholder and one error line.
  // Before any table is loaded, the tables are loaded on the spot, in English.
  [[nodiscard]] static std::string GetStringValue(std::string_view key);

  // Dutch, English, French, German and Spanish have tables.
  [[nodiscard]] static bool HasTable(int language);
  // "Translations/" followed by the language's name: "Translations/English".
  [[nodiscard]] static std::string TablePath(int language);

  // Forgets both tables and every failed load, as at the start of a run.
  static void Reset();

 private:
  static void LoadKeys();
  static bool LoadValues(const std::string& path);

  // The table valuesTxt came from, and the tables that could not be loaded: a
  // missing file is reported once and not read again on every lookup.
  static inline std::string valuesPath_;
  static inline std::set<std::string, std::less<>> failedPaths_;
};

}  // namespace game
