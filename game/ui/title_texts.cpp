/*
 * Makes the texts of the save-slot cards and steps through the languages. SummariseSlot adds up a
 * slot's levels, counting negative stars and times as nothing, and SlotSummaryText sets the sums
 * out as captioned entries. FurthestDifficulty picks the difficulty whose picture the card shows.
 */
#include "game/ui/title_texts.h"

#include <algorithm>
#include <cstdint>

#include "game/state/difficulties.h"
#include "game/state/game_manager.h"
#include "game/state/languages.h"
#include "game/state/translations.h"
#include "game/ui/level_result.h"

namespace game {
namespace {

std::string Entry(std::string_view key, const std::string& value) {
  return Translations::GetStringValue(key) + "\n<size=60>" + value + "</size>";
}

}  // namespace

SlotSummary SummariseSlot(const LevelData& slot) {
  SlotSummary summary;
  for (int stars : slot.starsCollected) summary.stars += stars > 0 ? stars : 0;
  // The times come from the save file, which may hold any int32: their sum is
  // taken in 64 bits, where 60 of them cannot overflow, and held to what is shown.
  std::int64_t seconds = 0;
  for (int time : slot.timePlayed) seconds += time > 0 ? time : 0;
  summary.seconds = static_cast<int>(std::min<std::int64_t>(seconds, kMostSummarySeconds));
  summary.levels = slot.levelsPlayed;
  return summary;
}

// Takes the higher of the last level played and the highest level with stars, so replaying an
// early level does not move the card back. With 12 levels per difficulty, last level 5 and stars
// on level 30 give 30 / 12 = 2.
int FurthestDifficulty(const LevelData& slot) {
  int furthest = std::max(slot.lastLevelPlayed, 0);
  for (std::size_t level = 0; level < slot.starsCollected.size(); ++level) {
    if (slot.starsCollected[level] > 0) furthest = std::max(furthest, static_cast<int>(level));
  }
  return std::min(furthest / GameManager::LevelsPerDifficulty(), kDifficultyCount - 1);
}

std::string SlotSummaryText(const LevelData& slot) {
  if (slot.isEmpty) return "<size=60>" + Translations::GetStringValue("Empty") + "</size>";
  const SlotSummary summary = SummariseSlot(slot);
  return Entry("Stars", std::to_string(summary.stars) + "/" + std::to_string(kAllStars)) + "\n" +
         Entry("Levels played", std::to_string(summary.levels)) + "\n" +
         Entry("Time played", PlayTimeText(summary.seconds));
}

int NextLanguage(int language) {
  // An unknown code comes back unchanged; a known one moves on a place, the last wrapping round to
  // the first.
  if (!FindLanguage(language)) return language;
  return static_cast<int>(kLanguages[(LanguageIndex(language) + 1) % kLanguages.size()].code);
}

const char* LanguageOwnName(int language) { return LanguageOrFallback(language).ownName; }

}  // namespace game
