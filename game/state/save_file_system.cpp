/*
 * Carries out the file steps of a save with POSIX calls and hands failures back as error codes or
 * read results. PosixSaveFileSystem does the real work; FaultySaveFileSystem fails the opening for
 * reading or for writing when fault_ selects it, and passes the call on otherwise. A descriptor
 * from an open call belongs to the caller, who must hand it to Close.
 */
#include "game/state/save_file_system.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/quoted_text.h"

namespace game {
namespace {

// Must be called right after the failed call, before another one can change errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

engine::FileReadResult PosixSaveFileSystem::OpenForReading(const std::filesystem::path& path,
                                                           int& fd) {
  return engine::OpenRegularFile(path, fd);
}

engine::FileReadResult PosixSaveFileSystem::Read(int fd, const std::filesystem::path& path,
                                                 std::size_t maxBytes) {
  return engine::ReadToEnd(fd, path, maxBytes);
}

std::error_code PosixSaveFileSystem::Open(const std::filesystem::path& path, int& fd) {
  // A file left by an interrupted save, or a link planted in its place: unlink never
  // follows a link, and O_EXCL with O_NOFOLLOW refuses anything that appears again.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    fd = -1;
    return LastError();
  }
  do {
    // O_CLOEXEC keeps the descriptor out of programs started with exec; a signal that interrupts
    // the open only causes another try.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? LastError() : std::error_code{};
}

std::error_code PosixSaveFileSystem::Write(int fd, const std::byte* data, std::size_t size,
                                           std::size_t& written) {
  written = 0;
  ssize_t n;
  do {
    n = ::write(fd, data, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return LastError();
  // A write that takes nothing means the storage has no room left.
  if (n == 0 && size > 0) return std::make_error_code(std::errc::no_space_on_device);
  // May be less than size; WriteAtomically calls again for the remainder.
  written = static_cast<std::size_t>(n);
  return {};
}

std::error_code PosixSaveFileSystem::Flush(int fd) {
  return ::fsync(fd) == 0 ? std::error_code{} : LastError();
}

std::error_code PosixSaveFileSystem::Close(int fd) {
  // Linux releases the descriptor even when close fails, so it is never retried.
  return ::close(fd) == 0 || errno == EINTR ? std::error_code{} : LastError();
}

std::error_code PosixSaveFileSystem::Rename(const std::filesystem::path& from,
                                            const std::filesystem::path& to) {
  // Within one file system rename replaces an existing target in a single step, which both
  // WriteAtomically and MoveAside build on.
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : LastError();
}

std::error_code PosixSaveFileSystem::SyncFolder(const std::filesystem::path& folder) {
  int fd;
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return LastError();
  // The error is captured before the close, which could overwrite errno.
  std::error_code error = ::fsync(fd) == 0 ? std::error_code{} : LastError();
  ::close(fd);
  return error;
}

std::error_code PosixSaveFileSystem::Remove(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0 ? std::error_code{} : LastError();
}

PosixSaveFileSystem& PosixSaveFileSystem::Instance() {
  static PosixSaveFileSystem instance;
  return instance;
}

engine::FileReadResult FaultySaveFileSystem::OpenForReading(const std::filesystem::path& path,
                                                            int& fd) {
  if (fault_ != Fault::Read) return PosixSaveFileSystem::OpenForReading(path, fd);
  fd = -1;
  engine::FileReadResult failed;
  // Failed and not Missing, which LoadGame would take for a first start and answer by writing a
  // new save.
  failed.status = engine::FileReadStatus::Failed;
  failed.code = std::make_error_code(std::errc::io_error);
  failed.error =
      engine::QuoteForMessage(path.string()) + " cannot be read: " + failed.code.message();
  return failed;
}

std::error_code FaultySaveFileSystem::Open(const std::filesystem::path& path, int& fd) {
  // The write fault strikes before the temporary file is unlinked or created, so WriteAtomically
  // reports its "open" step and the old save stays untouched.
  if (fault_ != Fault::Write) return PosixSaveFileSystem::Open(path, fd);
  fd = -1;
  return std::make_error_code(std::errc::io_error);
}

}  // namespace game
