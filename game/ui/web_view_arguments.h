#pragma once
// The command line of brackenfold-webview, the in-app web view: the page, its title, the back
// button's label, the maker's site and the four colours, each as "--name value".

#include <optional>
#include <string>
#include <vector>

#include "game/ui/link_opener.h"

namespace game {

// The argument list the game starts the helper with (program name first).
[[nodiscard]] std::vector<std::string> HelperArguments(const std::string& program,
                                                       const LinkRequest& request);
// Nothing, with `error` saying why, for an unknown or incomplete argument list.
[[nodiscard]] std::optional<LinkRequest> ParseHelperArguments(
    const std::vector<std::string>& arguments, std::string& error);

}  // namespace game
