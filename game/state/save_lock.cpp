/*
 * Holds an flock for as long as its descriptor stays open. Take makes the first object, with an
 * open descriptor when the lock is held and -1 otherwise; moves pass the descriptor on, so that
 * exactly one object closes it.
 */
#include "game/state/save_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace game {

SaveLock::SaveLock(std::filesystem::path file, State state, int fd, std::error_code error)
    : file_(std::move(file)), state_(state), fd_(fd), error_(error) {}

SaveLock SaveLock::Take(const std::filesystem::path& file) {
  int fd;
  do {
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would
    // hold the lock after the game has ended.
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {file, State::Failed, -1, {errno, std::generic_category()}};
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return {file, State::Held, fd, {}};
  // Saved before close, which may overwrite errno.
  const std::error_code error(errno, std::generic_category());
  ::close(fd);
  const bool elsewhere = error == std::errc::operation_would_block;
  return {file, elsewhere ? State::HeldElsewhere : State::Failed, -1,
          elsewhere ? std::error_code{} : error};
}

SaveLock::SaveLock(SaveLock&& other) noexcept
    : file_(std::move(other.file_)),
      state_(other.state_),
      fd_(std::exchange(other.fd_, -1)),
      error_(other.error_) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  // Without this test, a self-move would release the lock it should keep.
  if (this != &other) {
    Release();
    file_ = std::move(other.file_);
    state_ = other.state_;
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
  }
  return *this;
}

SaveLock::~SaveLock() { Release(); }

// Closing the only descriptor of the open file lets go of the lock.
void SaveLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace game
