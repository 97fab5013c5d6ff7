#pragma once
// The layout faults that the screens show today, each by screen, screen size,
// language and widget: the layout checks (layout_check.h) let these pass and fail
// on any other. A case that no longer fails fails too, so that its line is taken
// out once its screen is mended: the list only ever shrinks.

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/layout_check.h"

namespace testing_support {

struct KnownLayoutFault {
  std::string_view screen;    // "title", "slots", "puzzle", ...
  std::string_view size;      // "1280x720", or "*" for every size checked
  std::string_view language;  // the table's name, "German", or "*" for every language
  std::string_view path;      // the widget's
  std::string_view kind;      // a fault kind of layout_check.h
};

// Fails the test on every fault of `faults` that the list does not hold, and on
// every entry for this screen, size and language whose fault did not show.
void ExpectOnlyKnownFaults(std::string_view screen, std::string_view size,
                           std::string_view language, const std::vector<LayoutFault>& faults);

}  // namespace testing_support
