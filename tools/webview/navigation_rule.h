#pragma once
// What the in-app web view lets through: a page of the maker's site, opened in
// the view itself. Every other address, and every request for a new window, is
// refused, so a child cannot browse from it to the open web.

#include <string_view>

namespace webview {

enum class Navigation { Allow, Block };

// `site` is the maker's https address; `newWindow` is a request to open a window
// or tab of its own (a link with a target, a script's window.open).
[[nodiscard]] Navigation DecideNavigation(std::string_view url, std::string_view site,
                                          bool newWindow);

}  // namespace webview
