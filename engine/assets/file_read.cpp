/*
 * Opens a path, checks on the open descriptor that it is a plain file, and reads it in chunks up
 * to a cap. OpenRegularFile hands the descriptor to its caller, ReadToEnd only borrows it, and
 * ReadWholeFile joins the two and closes it. System failures become results built from errno,
 * which has to be saved before another call can overwrite it.
 */
#include "engine/assets/file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/quoted_text.h"

namespace engine {
namespace {

FileReadResult Failure(FileReadStatus status, std::string error, std::error_code code = {}) {
  FileReadResult result;
  result.status = status;
  result.error = std::move(error);
  result.code = code;
  return result;
}

std::error_code LastError() { return {errno, std::generic_category()}; }

// File names come from outside: shown quoted, so odd bytes in them stay visible.
std::string Shown(const std::filesystem::path& file) { return QuoteForMessage(file.string()); }

}  // namespace

FileReadResult OpenRegularFile(const std::filesystem::path& file, int& fd) {
  // Set first, so that no failure leaves the caller with an old descriptor number.
  fd = -1;
  int opened;
  do {
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one.
    opened = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) {
    const std::error_code code = LastError();
    if (code == std::errc::no_such_file_or_directory) {
      return Failure(FileReadStatus::Missing, "there is no file " + Shown(file), code);
    }
    // A folder normally opens for reading and is caught by the type check below; this covers a
    // system that refuses it here.
    if (code == std::errc::is_a_directory) {
      return Failure(FileReadStatus::NotRegular,
                     Shown(file) + " is not a plain file: it is a folder", code);
    }
    return Failure(FileReadStatus::Failed, Shown(file) + " cannot be opened: " + code.message(),
                   code);
  }
  struct stat info {};
  // Asks about the descriptor, not the path, so the file checked is the one read later even if the
  // path is replaced meanwhile.
  if (::fstat(opened, &info) != 0) {
    // Saved before the close, which may change errno.
    const std::error_code code = LastError();
    ::close(opened);
    return Failure(FileReadStatus::Failed, Shown(file) + " cannot be read: " + code.message(),
                   code);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(opened);
    const char* kind = S_ISDIR(info.st_mode)    ? "a folder"
                       : S_ISFIFO(info.st_mode) ? "a pipe"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                                                : "a device";
    return Failure(FileReadStatus::NotRegular, Shown(file) + " is not a plain file: it is " + kind);
  }
  // A plain file never blocks; clear the flag so reads behave as usual.
  const int flags = ::fcntl(opened, F_GETFL);
  if (flags >= 0) (void)::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
  fd = opened;
  FileReadResult result;
  result.ok = true;
  result.status = FileReadStatus::Read;
  return result;
}

FileReadResult ReadToEnd(int fd, const std::filesystem::path& file, std::size_t maxBytes) {
  FileReadResult result;
  char chunk[64 * 1024];
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal arrived before any data did; nothing was lost, so the read is repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::error_code code = LastError();
      return Failure(FileReadStatus::Failed, Shown(file) + " cannot be read: " + code.message(),
                     code);
    }
    // Zero means the end, so an empty file succeeds with empty bytes.
    if (n == 0) break;
    // Checked as it is read: the file may have grown since it was opened.
    if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      // The cap itself is allowed: with a cap of 100000, chunks of 65536 and 34464 bytes pass, and
      // one byte more fails. What was read so far is dropped.
      return Failure(FileReadStatus::TooLarge,
                     Shown(file) + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    result.bytes.append(chunk, static_cast<std::size_t>(n));
  }
  result.ok = true;
  result.status = FileReadStatus::Read;
  return result;
}

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
  int fd;
  FileReadResult opened = OpenRegularFile(file, fd);
  // Nothing to close here, as a failed open leaves no descriptor.
  if (!opened.ok) return opened;
  FileReadResult read = ReadToEnd(fd, file, maxBytes);
  ::close(fd);
  return read;
}

}  // namespace engine
