#pragma once
// Reading one whole file with a size cap, for the catalog and the load worker.
// It never throws and never blocks on something that is not a plain file.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct FileReadResult {
  bool ok = false;
  std::string bytes;
  std::string error;  // set when ok is false
};

[[nodiscard]] FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
