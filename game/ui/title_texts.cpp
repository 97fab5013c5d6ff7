#include "game/ui/title_texts.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/platform/system_language.h"

#include "game/state/translations.h"
#include "game/ui/level_result.h"

namespace game {
namespace {

using engine::SystemLanguage;

constexpr std::array<SystemLanguage, 5> kLanguageOrder = {
    SystemLanguage::English, SystemLanguage::Dutch, SystemLanguage::French, SystemLanguage::German,
    SystemLanguage::Spanish};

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

std::string SlotSummaryText(const LevelData& slot) {
  if (slot.isEmpty) return "<size=30>" + Translations::GetStringValue("Empty") + "</size>";
  const SlotSummary summary = SummariseSlot(slot);
  return Entry("Stars", std::to_string(summary.stars) + "/" + std::to_string(kAllStars)) + "\n\n" +
         Entry("Levels played", std::to_string(summary.levels)) + "\n\n" +
         Entry("Time played", PlayTimeText(summary.seconds));
}

int NextLanguage(int language) {
  for (std::size_t i = 0; i < kLanguageOrder.size(); ++i) {
    if (static_cast<int>(kLanguageOrder[i]) == language)
      return static_cast<int>(kLanguageOrder[(i + 1) % kLanguageOrder.size()]);
  }
  return language;
}

const char* LanguageOwnName(int language) {
  switch (static_cast<SystemLanguage>(language)) {
    case SystemLanguage::Dutch:
      return "Nederlands";
    case SystemLanguage::French:
      return "Français";
    case SystemLanguage::German:
      return "Deutsch";
    case SystemLanguage::Spanish:
      return "Español";
    default:
      return "English";
  }
}

}  // namespace game
