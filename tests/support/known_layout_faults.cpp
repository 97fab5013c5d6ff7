/*
 * Holds the table of accepted layout faults and compares it with what was found for one screen,
 * size and language. The comparison runs both ways over one set of marks: the first pass looks up
 * each found fault and marks the entries it fits, the second walks the table and wants a mark on
 * each entry that applies to this run. The second pass therefore depends on the first having gone
 * through all the faults. The marks live for one call, so calls do not affect one another.
 */
#include "tests/support/known_layout_faults.h"

#include <array>

#include <gtest/gtest.h>

namespace testing_support {
namespace {

// What the screens get wrong today, found by the every-text walk
// (tests/game/ui/every_text_layout_test.cpp: "-texts" are its texts laid out in
// their own boxes, shown or not) and the must-show runs (tests/e2e/must_show_test.cpp).
// Empty it as the screens are mended; never add to it to make a new fault pass.
constexpr std::array<KnownLayoutFault, 80> kKnownLayoutFaults{{
    {"delete", "1024x768", "Dutch", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "1024x768", "French", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "1024x768", "German", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "1024x768", "English", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"delete", "1024x768", "French", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"delete", "1920x1080", "Dutch", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "1920x1080", "French", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "1920x1080", "German", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "1920x1080", "English", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"delete", "1920x1080", "French", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"delete", "2560x1080", "Dutch", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "2560x1080", "French", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "2560x1080", "German", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "2560x1080", "English", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"delete", "2560x1080", "French", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"delete", "768x1024", "Dutch", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "768x1024", "French", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "768x1024", "German", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"delete", "768x1024", "English", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"delete", "768x1024", "French", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"title-texts", "1024x768", "Dutch", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "1024x768", "French", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "1024x768", "German", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "1024x768", "English", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"title-texts", "1024x768", "French", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"title-texts", "1024x768", "Dutch", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "1024x768", "French", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "1024x768", "German", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "1024x768", "English", "Titlescreen/Saveslots/Confirm2/Yes/Text", kOutsideBox},
    {"title-texts", "1024x768", "French", "Titlescreen/Saveslots/Confirm2/Yes/Text", kOutsideBox},
    {"title-texts", "1024x768", "Dutch", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "1024x768", "French", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "1024x768", "German", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "1024x768", "English", "Titlescreen/Saveslots/Confirm3/Yes/Text", kOutsideBox},
    {"title-texts", "1024x768", "French", "Titlescreen/Saveslots/Confirm3/Yes/Text", kOutsideBox},
    {"title-texts", "1920x1080", "Dutch", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "1920x1080", "French", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "1920x1080", "German", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "1920x1080", "English", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"title-texts", "1920x1080", "French", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"title-texts", "1920x1080", "Dutch", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "1920x1080", "French", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "1920x1080", "German", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "1920x1080", "English", "Titlescreen/Saveslots/Confirm2/Yes/Text", kOutsideBox},
    {"title-texts", "1920x1080", "French", "Titlescreen/Saveslots/Confirm2/Yes/Text", kOutsideBox},
    {"title-texts", "1920x1080", "Dutch", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "1920x1080", "French", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "1920x1080", "German", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "1920x1080", "English", "Titlescreen/Saveslots/Confirm3/Yes/Text", kOutsideBox},
    {"title-texts", "1920x1080", "French", "Titlescreen/Saveslots/Confirm3/Yes/Text", kOutsideBox},
    {"title-texts", "2560x1080", "Dutch", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "2560x1080", "French", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "2560x1080", "German", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "2560x1080", "English", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"title-texts", "2560x1080", "French", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"title-texts", "2560x1080", "Dutch", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "2560x1080", "French", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "2560x1080", "German", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "2560x1080", "English", "Titlescreen/Saveslots/Confirm2/Yes/Text", kOutsideBox},
    {"title-texts", "2560x1080", "French", "Titlescreen/Saveslots/Confirm2/Yes/Text", kOutsideBox},
    {"title-texts", "2560x1080", "Dutch", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "2560x1080", "French", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "2560x1080", "German", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "2560x1080", "English", "Titlescreen/Saveslots/Confirm3/Yes/Text", kOutsideBox},
    {"title-texts", "2560x1080", "French", "Titlescreen/Saveslots/Confirm3/Yes/Text", kOutsideBox},
    {"title-texts", "768x1024", "Dutch", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "768x1024", "French", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "768x1024", "German", "Titlescreen/Saveslots/Confirm1/No/Text", kOutsideBox},
    {"title-texts", "768x1024", "English", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"title-texts", "768x1024", "French", "Titlescreen/Saveslots/Confirm1/Yes/Text", kOutsideBox},
    {"title-texts", "768x1024", "Dutch", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "768x1024", "French", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "768x1024", "German", "Titlescreen/Saveslots/Confirm2/No/Text", kOutsideBox},
    {"title-texts", "768x1024", "English", "Titlescreen/Saveslots/Confirm2/Yes/Text", kOutsideBox},
    {"title-texts", "768x1024", "French", "Titlescreen/Saveslots/Confirm2/Yes/Text", kOutsideBox},
    {"title-texts", "768x1024", "Dutch", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "768x1024", "French", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "768x1024", "German", "Titlescreen/Saveslots/Confirm3/No/Text", kOutsideBox},
    {"title-texts", "768x1024", "English", "Titlescreen/Saveslots/Confirm3/Yes/Text", kOutsideBox},
    {"title-texts", "768x1024", "French", "Titlescreen/Saveslots/Confirm3/Yes/Text", kOutsideBox},
}};

// A star fits any value, even an empty one; anything else must equal the whole value, letter case
// included. The star has no meaning inside a longer pattern: "1024x*" fits only a size spelt just
// so. Only the size and the language of an entry go through here; its screen, path and kind are
// compared as they stand, so a star there is no wildcard.
bool Matches(std::string_view pattern, std::string_view value) {
  return pattern == "*" || pattern == value;
}

}  // namespace

// Needs the complete faults of one run in a single call: given in two halves, each call would
// report the entries met only by the other half as mended. With an empty `faults`, each entry that
// applies fails. For "delete" at 1024x768 in French two entries apply, Confirm1/No/Text and
// Confirm1/Yes/Text; if only the first is found, the first pass is content and the second fails on
// Yes. The screen must be spelt as in the table, or no entry applies and each fault counts as new.
void ExpectOnlyKnownFaults(std::string_view screen, std::string_view size,
                           std::string_view language, const std::vector<LayoutFault>& faults) {
  // One mark per entry, at the entry's own index in the table. The marks start afresh with each
  // call: an entry with a star for its size has to show its fault at each size checked, not just
  // at one of them.
  std::vector<bool> seen(kKnownLayoutFaults.size(), false);
  for (const LayoutFault& fault : faults) {
    bool known = false;
    // Goes on after a match, since an entry with a star and one with the size spelt out can both
    // fit the same fault. Stopping at the first would leave the other without its mark, and the
    // second pass would call it mended.
    for (std::size_t i = 0; i < kKnownLayoutFaults.size(); ++i) {
      const KnownLayoutFault& entry = kKnownLayoutFaults[i];
      // The detail is left out of the comparison, so a known text that sticks out by more or fewer
      // pixels than before is still known. The kind is part of it: the same widget with another
      // kind of fault counts as new.
      if (entry.screen == screen && Matches(entry.size, size) &&
          Matches(entry.language, language) && entry.path == fault.path &&
          entry.kind == fault.kind) {
        known = seen[i] = true;
      }
    }
    // Does not end the test, so one run lists each new fault. The size and language printed are
    // those of the run, in the order of an entry's fields.
    EXPECT_TRUE(known) << "{\"" << screen << "\", \"" << size << "\", \"" << language << "\", \""
                       << fault.path << "\", \"" << fault.kind << "\"}: " << fault.detail;
  }
  for (std::size_t i = 0; i < kKnownLayoutFaults.size(); ++i) {
    const KnownLayoutFault& entry = kKnownLayoutFaults[i];
    // Entries for other runs are passed over, as this call says nothing about them. For
    // "title-texts" at 768x1024 in German three of the 80 remain, the No/Text of Confirm1,
    // Confirm2 and Confirm3.
    if (entry.screen != screen || !Matches(entry.size, size) || !Matches(entry.language, language))
      continue;
    // Prints the entry's own size and language, a star as a star, so that the message leads to the
    // exact line. When that line goes, the array's length has to drop by one as well: too large a
    // length is no compile error but fills the end with empty entries.
    EXPECT_TRUE(seen[i]) << "mended, take it out of kKnownLayoutFaults: {\"" << entry.screen
                         << "\", \"" << entry.size << "\", \"" << entry.language << "\", \""
                         << entry.path << "\", \"" << entry.kind << "\"}";
  }
}

}  // namespace testing_support
