#pragma once
// Opens an address in the system's own browser, outside the game; in the browser
// build, in a new tab that has no hold on the game's.

#include <string>

namespace engine {

// False, with `error` saying why, when no browser could be asked to open it.
bool OpenInSystemBrowser(const std::string& url, std::string& error);

}  // namespace engine
