#pragma once
// Writing one whole file the game makes (a screenshot, a state dump). The bytes go
// to a new file beside the target, made by this call alone, which is renamed over
// the target once it is complete: a reader never meets half a file, and a write
// that fails leaves what was at the target as it was. Only the game's own half-written
// file is ever removed. A target that is not a plain file (a device, a pipe, a
// folder) is refused rather than replaced. It never throws.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False on failure, with the reason in `error` ("No space left on device",
// "it is not a plain file: it is a device"); the caller names the file.
[[nodiscard]] bool WriteWholeFile(const std::filesystem::path& target, std::string_view bytes,
                                  std::string& error);

}  // namespace engine
