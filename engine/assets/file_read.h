#pragma once
// Reading one whole file with a size cap, for everything the game and its tools read
// from disk. A file is opened without blocking and must be a plain file before a
// byte is read, so a pipe, a device or a folder given in its place gets a clear
// reason instead of a start that hangs for ever. It never throws.

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

enum class FileReadStatus {
  Read,        // the whole file is in `bytes`
  Missing,     // nothing exists at the path
  NotRegular,  // a folder, a pipe, a device or a socket
  TooLarge,    // more than the cap
  Failed,      // it exists but cannot be opened or read (`code` says why)
};

struct FileReadResult {
  bool ok = false;  // status == Read
  FileReadStatus status = FileReadStatus::Failed;
  std::string bytes;
  std::string error;     // set when ok is false: the path and the reason
  std::error_code code;  // the system's reason, when there is one
};

// Opens `file` for reading with O_NONBLOCK and checks that it is a plain file.
// On success `fd` is an open descriptor that the caller closes; otherwise the
// result says why (Missing, NotRegular or Failed) and no descriptor is left open.
[[nodiscard]] FileReadResult OpenRegularFile(const std::filesystem::path& file, int& fd);

// Reads from `fd` to its end, at most `maxBytes`; does not close it.
[[nodiscard]] FileReadResult ReadToEnd(int fd, const std::filesystem::path& file,
                                       std::size_t maxBytes);

// OpenRegularFile, then ReadToEnd, then close.
[[nodiscard]] FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
