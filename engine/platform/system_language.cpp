/*
 * Turns a locale string into a language number, and a number back into an English name.
 * LanguageFromEnvironment picks the first locale variable that is set and hands it to
 * LanguageFromLocale, which cuts out the language code and looks it up in kCodes; Chinese is
 * settled before the table, by region or script. LanguageName uses the number as an index into
 * kNames. Input that is not recognised gives Unknown rather than an error.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine {
namespace {

// Indexed directly by language number, so each name must stand at the position of its
// SystemLanguage value; here English is at index 10 and Unknown at 42. Inserting or sorting
// entries without changing the enum to match would shift the names.
constexpr std::array<std::string_view, 43> kNames = {"Afrikaans",
                                                     "Arabic",
                                                     "Basque",
                                                     "Belarusian",
                                                     "Bulgarian",
                                                     "Catalan",
                                                     "Chinese",
                                                     "Czech",
                                                     "Danish",
                                                     "Dutch",
                                                     "English",
                                                     "Estonian",
                                                     "Faroese",
                                                     "Finnish",
                                                     "French",
                                                     "German",
                                                     "Greek",
                                                     "Hebrew",
                                                     "Hungarian",
                                                     "Icelandic",
                                                     "Indonesian",
                                                     "Italian",
                                                     "Japanese",
                                                     "Korean",
                                                     "Latvian",
                                                     "Lithuanian",
                                                     "Norwegian",
                                                     "Polish",
                                                     "Portuguese",
                                                     "Romanian",
                                                     "Russian",
                                                     "SerboCroatian",
                                                     "Slovak",
                                                     "Slovenian",
                                                     "Spanish",
                                                     "Swedish",
                                                     "Thai",
                                                     "Turkish",
                                                     "Ukrainian",
                                                     "Vietnamese",
                                                     "ChineseSimplified",
                                                     "ChineseTraditional",
                                                     "Unknown"};

// ISO 639-1 codes of the languages the platform numbers.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 41> kCodes = {{
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
}};

}  // namespace

// The code is compared in full: de_AT.UTF-8 gives de and so German, while fil_PH gives fil, which
// does not match fi. C and POSIX have no entry and give Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale) {
  // With no separator end is npos, and substr then takes the whole string, so a bare de works too.
  const std::size_t end = locale.find_first_of("_.@-");
  std::string code(locale.substr(0, end));
  // Changes ASCII letters by hand, so the result does not depend on the C locale and negative char
  // values need no special care, as they would with tolower.
  for (char& ch : code) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  // zh has no entry in kCodes, because the code alone does not tell the two scripts apart.
  if (code == "zh") {
    // Traditional script for Taiwan, Hong Kong and Macau; simplified elsewhere.
    const std::string_view rest = end == std::string_view::npos ? "" : locale.substr(end);
    // The region must follow the code directly, as in zh_TW.UTF-8, but Hant may stand anywhere in
    // the rest, as in zh-Hant-HK. A bare zh leaves the rest empty and so gives simplified.
    const bool traditional = rest.starts_with("_TW") || rest.starts_with("_HK") ||
                             rest.starts_with("_MO") || rest.find("Hant") != std::string_view::npos;
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  // Several codes may share a language: nb, nn and no all give Norwegian.
  for (const auto& [iso, language] : kCodes) {
    if (code == iso) return language;
  }
  return SystemLanguage::Unknown;
}

std::string_view LanguageName(int language) {
  // Tested before the cast, which would turn a negative number into a huge index.
  if (language < 0 || language >= static_cast<int>(kNames.size())) return "Unknown";
  return kNames[static_cast<std::size_t>(language)];
}

SystemLanguage LanguageFromEnvironment() {
  // The POSIX order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides even when its language is unknown: LC_ALL=C with
    // LANG=de_DE.UTF-8 gives Unknown, not German.
    if (value && *value) return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

}  // namespace engine
