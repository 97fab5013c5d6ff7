#pragma once
// The texts of the title screen that are built rather than looked up: the
// save-slot summaries, the play time, and the language button's names and order.

#include <string>

#include "game/state/save_slots.h"

namespace game {

// Every level at three stars.
inline constexpr int kAllStars = 180;

// The most play time a summary shows, 9999:59.
inline constexpr int kMostSummarySeconds = 9999 * 60 + 59;

struct SlotSummary {
  int stars = 0;    // locked levels count 0
  int levels = 0;   // levels won, repeats included
  int seconds = 0;  // the best times added up, at most kMostSummarySeconds
  [[nodiscard]] bool Complete() const { return stars >= kAllStars; }
};

[[nodiscard]] SlotSummary SummariseSlot(const LevelData& slot);

// The furthest difficulty a slot has reached: that of its last level played or of
// its highest level won, whichever is further; 0 for a new slot.
[[nodiscard]] int FurthestDifficulty(const LevelData& slot);

// The rich text of a slot's button, in the current language: its stars out of
// 180, levels played and time, or "Empty" for a slot not yet in use.
[[nodiscard]] std::string SlotSummaryText(const LevelData& slot);

// The next language of kLanguages, after the last the first again; a language
// outside them stays as it is.
[[nodiscard]] int NextLanguage(int language);

// The language's own name ("Nederlands"); the fallback language's for any other.
[[nodiscard]] const char* LanguageOwnName(int language);

}  // namespace game
