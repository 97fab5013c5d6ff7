#include "engine/platform/file_write.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

std::string LastErrorText() { return std::error_code(errno, std::generic_category()).message(); }

// Empty when a plain file may be put at `target`: nothing is there yet, or a plain file is.
std::string TargetFault(const std::filesystem::path& target) {
  if (target.filename().empty()) return "it names a folder, not a file";
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return errno == ENOENT ? std::string() : LastErrorText();
  if (S_ISREG(info.st_mode)) return {};
  return std::string("it is not a plain file: it is ") + (S_ISDIR(info.st_mode)    ? "a folder"
                                                          : S_ISFIFO(info.st_mode) ? "a pipe"
                                                          : S_ISSOCK(info.st_mode) ? "a socket"
                                                                                   : "a device");
}

// A new file beside the target that nothing else can have made or linked: the
// descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  static std::atomic<unsigned> counter{0};
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = target.filename().string();
    name.insert(0, 1, '.');
    name.append(".").append(std::to_string(::getpid())).append(".");
    name.append(std::to_string(counter++)).append(".tmp");
    temporary = target;
    temporary.replace_filename(name);
    int fd;
    do {
      fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteWholeFile(const std::filesystem::path& target, std::string_view bytes,
                    std::string& error) {
  error = TargetFault(target);
  if (!error.empty()) return false;
  std::filesystem::path temporary;
  const int fd = CreateTemporaryBeside(target, temporary);
  if (fd < 0) {
    error = LastErrorText();
    return false;
  }
  const bool written = WriteAll(fd, bytes);
  if (!written) error = LastErrorText();
  // Some file systems report a failed write only when the file is closed.
  if (::close(fd) != 0 && written) error = LastErrorText();
  if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastErrorText();
  if (error.empty()) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace engine
