#pragma once
// The languages the game is shown in, one row each, in the order the title
// screen's language button steps through them. A new language is a row here and
// its translation table under Translations/.

#include <array>
#include <cstddef>

#include "engine/platform/system_language.h"

namespace game {

inline constexpr std::size_t kWellDoneVariants = 3;

struct GameLanguage {
  // The platform's number for the language, which is also what the save file keeps.
  engine::SystemLanguage code;
  // The language's own name: the title's language caption, its footer and the state dump.
  const char* ownName;
  // The file of its translation table under Translations/: "Dutch".
  const char* table;
  // The part of the website's addresses that names the language: "/nl/".
  const char* webPath;
  // The website's page names of the privacy policy and the terms of use.
  const char* privacyPage;
  const char* termsPage;
  // The web view's back button, which leads back to the app.
  const char* backCaption;
  // The titles the win popup chooses from.
  std::array<const char*, kWellDoneVariants> wellDone;
};

inline constexpr std::array<GameLanguage, 5> kLanguages = {{
    {engine::SystemLanguage::English,
     "English",
     "English",
     "/en/",
     "privacy-policy",
     "terms-and-conditions",
     "Back to Lintwhistle",
     {"Well done!", "Great job!", "Fantastic!"}},
    {engine::SystemLanguage::Dutch,
     "Nederlands",
     "Dutch",
     "/nl/",
     "privacybeleid",
     "voorwaarden",
     "Terug naar Lintwhistle",
     {"Goed gedaan!", "Super!", "Fantastisch!"}},
    {engine::SystemLanguage::French,
     "Français",
     "French",
     "/fr/",
     "politique-de-confidentialite",
     "termes-et-conditions",
     "Retour à Lintwhistle",
     {"Bravo\u00a0!", "Super\u00a0!", "Génial\u00a0!"}},
    {engine::SystemLanguage::German,
     "Deutsch",
     "German",
     "/de/",
     "datenschutz-bestimmungen",
     "geschaftsbedingungen",
     "Zurück zum Lintwhistle",
     {"Gut gemacht!", "Super!", "Klasse!"}},
    {engine::SystemLanguage::Spanish,
     "Español",
     "Spanish",
     "/es/",
     "politica-de-privacidad",
     "terminos-y-condiciones",
     "Volver a Lintwhistle",
     {"¡Muy bien!", "¡Genial!", "¡Fantástico!"}},
}};

// The language every other one falls back on: the first row.
inline constexpr const GameLanguage& kFallbackLanguage = kLanguages[0];
inline constexpr int kFallbackLanguageCode = static_cast<int>(kFallbackLanguage.code);

// The row of a language number, or nothing when the game is not shown in it.
[[nodiscard]] const GameLanguage* FindLanguage(int code);
// The row's place in kLanguages; the fallback language's for a language without one.
[[nodiscard]] std::size_t LanguageIndex(int code);
// The row of a language number, the fallback language's for a language without one.
[[nodiscard]] const GameLanguage& LanguageOrFallback(int code);

}  // namespace game
