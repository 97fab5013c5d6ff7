/*
 * Finds rows of kLanguages by language number with a linear scan; the other two lookups build on
 * FindLanguage and turn its null into index 0 or the fallback row.
 */
#include "game/state/languages.h"

namespace game {

const GameLanguage* FindLanguage(int code) {
  for (const GameLanguage& language : kLanguages) {
    if (static_cast<int>(language.code) == code) return &language;
  }
  return nullptr;
}

std::size_t LanguageIndex(int code) {
  const GameLanguage* found = FindLanguage(code);
  return found ? static_cast<std::size_t>(found - kLanguages.data()) : 0;
}

const GameLanguage& LanguageOrFallback(int code) {
  const GameLanguage* found = FindLanguage(code);
  return found ? *found : kFallbackLanguage;
}

}  // namespace game
