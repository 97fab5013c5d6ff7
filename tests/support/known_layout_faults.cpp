#include "tests/support/known_layout_faults.h"

#include <array>

#include <gtest/gtest.h>

namespace testing_support {
namespace {

// What the screens get wrong today, found by the every-text walk
// (tests/game/ui/every_text_layout_test.cpp: "-texts" are its texts laid out in
// their own boxes, shown or not) and the must-show runs (tests/e2e/must_show_test.cpp).
// Empty it as the screens are mended; never add to it to make a new fault pass.
constexpr std::array<KnownLayoutFault, 104> kKnownLayoutFaults{{
    {"title-texts", "*", "Dutch", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "*", "French", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "*", "German", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "*", "English", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"title-texts", "*", "French", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"title-texts", "*", "Dutch", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "*", "French", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "*", "German", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "*", "English", "Titlescreen/Saveslots/Confirm2/Yes/Text", kOutsideBox},
    {"title-texts", "*", "French", "Titlescreen/Saveslots/Confirm2/Yes/Text", kOutsideBox},
    {"title-texts", "*", "Dutch", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "*", "French", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "*", "German", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "*", "English", "Titlescreen/Saveslots/Confirm3/Yes/Text", kOutsideBox},
    {"title-texts", "*", "French", "Titlescreen/Saveslots/Confirm3/Yes/Text", kOutsideBox},
    {"title-texts", "*", "French", "Titlescreen/Settings/Privacy/Text", kOutsideBox},
    {"title-texts", "*", "French", "Titlescreen/Settings/Terms/Text", kOutsideBox},
    {"settings", "768x1024", "Spanish", "Titlescreen/Settings/Privacy/Text", kOffScreen},
    {"settings", "*", "French", "Titlescreen/Settings/Privacy/Text", kOutsideBox},
    {"settings", "*", "French", "Titlescreen/Settings/Terms/Text", kOutsideBox},
    {"gate", "768x1024", "Spanish", "Titlescreen/Settings/Privacy/Text", kOffScreen},
    {"gate", "*", "French", "Titlescreen/Settings/Privacy/Text", kOutsideBox},
    {"gate", "*", "French", "Titlescreen/Settings/Terms/Text", kOutsideBox},
    {"gate-wait", "768x1024", "Spanish", "Titlescreen/Settings/Privacy/Text", kOffScreen},
    {"gate-wait", "*", "French", "Titlescreen/Settings/Privacy/Text", kOutsideBox},
    {"gate-wait", "*", "French", "Titlescreen/Settings/Terms/Text", kOutsideBox},
    {"slots", "2560x1080", "*", "Titlescreen/Saveslots/Back", kOverlap},
    {"slots", "*", "*", "Titlescreen/Saveslots/Slot1/Summary", kBelowLeastSize},
    {"slots", "*", "*", "Titlescreen/Saveslots/Slot2/Summary", kBelowLeastSize},
    {"slots", "*", "*", "Titlescreen/Saveslots/Slot3/Summary", kBelowLeastSize},
    {"slots-in-use", "2560x1080", "*", "Titlescreen/Saveslots/Back", kOverlap},
    {"slots-in-use", "*", "*", "Titlescreen/Saveslots/Slot1/Summary", kBelowLeastSize},
    {"slots-in-use", "768x1024", "*", "Titlescreen/Saveslots/Slot1/Summary", kOffScreen},
    {"slots-in-use", "*", "*", "Titlescreen/Saveslots/Slot2/Summary", kBelowLeastSize},
    {"slots-in-use", "*", "*", "Titlescreen/Saveslots/Slot3/Summary", kBelowLeastSize},
    {"delete", "*", "Dutch", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "*", "French", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "*", "German", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "768x1024", "*", "Titlescreen/Saveslots/Confirm1/Question", kOffScreen},
    {"delete", "*", "English", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"delete", "*", "French", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"delete", "*", "*", "Titlescreen/Saveslots/Slot1/Summary", kBelowLeastSize},
    {"delete", "768x1024", "*", "Titlescreen/Saveslots/Slot1/Summary", kOffScreen},
    {"delete", "*", "*", "Titlescreen/Saveslots/Slot2/Summary", kBelowLeastSize},
    {"delete", "*", "*", "Titlescreen/Saveslots/Slot3/Summary", kBelowLeastSize},
    {"levelselect", "768x1024", "*", "Titlescreen/Levelselect/Scroll/Content/Grid/Level1/Number",
     kOffScreen},
    {"levelselect", "768x1024", "*", "Titlescreen/Levelselect/Tabs/Starter/Text", kOffScreen},
    {"levelselect", "768x1024", "*", "Titlescreen/Levelselect/Tabs/Wizard/Text", kOffScreen},
    {"story", "768x1024", "*", "Titlescreen/Levelselect/Scroll/Content/Grid/Level1/Number",
     kOffScreen},
    {"story", "768x1024", "*", "Titlescreen/Levelselect/Tabs/Starter/Text", kOffScreen},
    {"story", "768x1024", "*", "Titlescreen/Levelselect/Tabs/Wizard/Text", kOffScreen},
    {"story-skip", "768x1024", "*", "Titlescreen/Levelselect/Scroll/Content/Grid/Level1/Number",
     kOffScreen},
    {"story-skip", "768x1024", "*", "Titlescreen/Levelselect/Tabs/Starter/Text", kOffScreen},
    {"story-skip", "768x1024", "*", "Titlescreen/Levelselect/Tabs/Wizard/Text", kOffScreen},
    {"loading", "768x1024", "*", "Titlescreen/Levelselect/Scroll/Content/Grid/Level1/Number",
     kOffScreen},
    {"loading", "768x1024", "*", "Titlescreen/Levelselect/Tabs/Starter/Text", kOffScreen},
    {"loading", "768x1024", "*", "Titlescreen/Levelselect/Tabs/Wizard/Text", kOffScreen},
    {"puzzle", "*", "*", "GameUI/Top/Pause/Text", kBelowLeastSize},
    {"puzzle", "1920x1080", "*", "GameUI/Top/Pause/Text", kOutsideBox},
    {"puzzle", "2400x1080", "*", "GameUI/Top/Pause/Text", kOutsideBox},
    {"puzzle", "2560x1080", "*", "GameUI/Top/Pause/Text", kOutsideBox},
    {"puzzle", "*", "*", "GameUI/Top/Restart/Text", kBelowLeastSize},
    {"puzzle", "1920x1080", "*", "GameUI/Top/Restart/Text", kOutsideBox},
    {"puzzle", "2400x1080", "*", "GameUI/Top/Restart/Text", kOutsideBox},
    {"puzzle", "2560x1080", "*", "GameUI/Top/Restart/Text", kOutsideBox},
    {"ingame-settings", "*", "*", "GameUI/Settings/Panel/Close/Text", kOutsideBox},
    {"ingame-settings", "*", "*", "GameUI/Settings/Panel/Menu/Text", kOutsideBox},
    {"ingame-settings", "*", "*", "GameUI/Settings/Panel/Music/Text", kOutsideBox},
    {"ingame-settings", "*", "*", "GameUI/Settings/Panel/Sound/Text", kOutsideBox},
    {"ingame-settings", "*", "*", "GameUI/Top/Pause/Text", kBelowLeastSize},
    {"ingame-settings", "1920x1080", "*", "GameUI/Top/Pause/Text", kOutsideBox},
    {"ingame-settings", "2400x1080", "*", "GameUI/Top/Pause/Text", kOutsideBox},
    {"ingame-settings", "2560x1080", "*", "GameUI/Top/Pause/Text", kOutsideBox},
    {"ingame-settings", "*", "*", "GameUI/Top/Restart/Text", kBelowLeastSize},
    {"ingame-settings", "1920x1080", "*", "GameUI/Top/Restart/Text", kOutsideBox},
    {"ingame-settings", "2400x1080", "*", "GameUI/Top/Restart/Text", kOutsideBox},
    {"ingame-settings", "2560x1080", "*", "GameUI/Top/Restart/Text", kOutsideBox},
    {"win", "*", "*", "GameUI/Win/Panel/Buttons/Menu/Text", kOutsideBox},
    {"win", "2400x1080", "*", "GameUI/Win/Panel/Buttons/Next/Text", kOffScreen},
    {"win", "2560x1080", "*", "GameUI/Win/Panel/Buttons/Next/Text", kOffScreen},
    {"win", "*", "*", "GameUI/Win/Panel/Buttons/Next/Text", kOutsideBox},
    {"win", "*", "*", "GameUI/Win/Panel/MovesLabel", kOutsideBox},
    {"win", "*", "*", "GameUI/Win/Panel/TimeLabel", kOutsideBox},
    {"win", "2400x1080", "*", "GameUI/Win/Panel/Title", kOffScreen},
    {"win", "2560x1080", "*", "GameUI/Win/Panel/Title", kOffScreen},
    {"message", "*", "*", "GameUI/Win/Panel/Buttons/Menu/Text", kOutsideBox},
    {"message", "2560x1080", "*", "GameUI/Win/Panel/Buttons/Next/Text", kOffScreen},
    {"message", "*", "*", "GameUI/Win/Panel/Buttons/Next/Text", kOutsideBox},
    {"message", "*", "*", "GameUI/Win/Panel/MovesLabel", kOutsideBox},
    {"message", "*", "*", "GameUI/Win/Panel/TimeLabel", kOutsideBox},
    {"message", "2560x1080", "*", "GameUI/Win/Panel/Title", kOffScreen},
    {"puzzle-texts", "*", "*", "GameUI/Settings/Panel/Close/Text", kOutsideBox},
    {"puzzle-texts", "*", "*", "GameUI/Settings/Panel/Menu/Text", kOutsideBox},
    {"puzzle-texts", "*", "*", "GameUI/Settings/Panel/Music/Text", kOutsideBox},
    {"puzzle-texts", "*", "*", "GameUI/Settings/Panel/Sound/Text", kOutsideBox},
    {"puzzle-texts", "*", "*", "GameUI/Top/Pause/Text", kBelowLeastSize},
    {"puzzle-texts", "*", "*", "GameUI/Top/Pause/Text", kOutsideBox},
    {"puzzle-texts", "*", "*", "GameUI/Top/Restart/Text", kBelowLeastSize},
    {"puzzle-texts", "*", "*", "GameUI/Top/Restart/Text", kOutsideBox},
    {"puzzle-texts", "*", "*", "GameUI/Win/Panel/Buttons/Menu/Text", kOutsideBox},
    {"puzzle-texts", "*", "*", "GameUI/Win/Panel/Buttons/Next/Text", kOutsideBox},
    {"puzzle-texts", "*", "*", "GameUI/Win/Panel/EndOfGame/Menu/Text", kOutsideBox},
    {"puzzle-texts", "*", "*", "GameUI/Win/Panel/MovesLabel", kOutsideBox},
    {"puzzle-texts", "*", "*", "GameUI/Win/Panel/TimeLabel", kOutsideBox},
}};

bool Matches(std::string_view pattern, std::string_view value) {
  return pattern == "*" || pattern == value;
}

}  // namespace

void ExpectOnlyKnownFaults(std::string_view screen, std::string_view size,
                           std::string_view language, const std::vector<LayoutFault>& faults) {
  std::vector<bool> seen(kKnownLayoutFaults.size(), false);
  for (const LayoutFault& fault : faults) {
    bool known = false;
    for (std::size_t i = 0; i < kKnownLayoutFaults.size(); ++i) {
      const KnownLayoutFault& entry = kKnownLayoutFaults[i];
      if (entry.screen == screen && Matches(entry.size, size) &&
          Matches(entry.language, language) && entry.path == fault.path &&
          entry.kind == fault.kind) {
        known = seen[i] = true;
      }
    }
    EXPECT_TRUE(known) << "{\"" << screen << "\", \"" << size << "\", \"" << language << "\", \""
                       << fault.path << "\", \"" << fault.kind << "\"}: " << fault.detail;
  }
  for (std::size_t i = 0; i < kKnownLayoutFaults.size(); ++i) {
    const KnownLayoutFault& entry = kKnownLayoutFaults[i];
    if (entry.screen != screen || !Matches(entry.size, size) || !Matches(entry.language, language))
      continue;
    EXPECT_TRUE(seen[i]) << "mended, take it out of kKnownLayoutFaults: {\"" << entry.screen
                         << "\", \"" << entry.size << "\", \"" << entry.language << "\", \""
                         << entry.path << "\", \"" << entry.kind << "\"}";
  }
}

}  // namespace testing_support
