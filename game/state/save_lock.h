#pragma once
// An advisory lock on a file in the data folder, so that two copies of the game on
// one folder do not both write the save: the first holds it for as long as it runs,
// and the second learns that it is held. The lock belongs to the open file, so a
// second Take in the same process is refused as well, and the system drops it when
// the process ends however it ends.

#include <filesystem>
#include <system_error>

namespace game {

class SaveLock {
 public:
  enum class State {
    Held,           // this object holds the lock
    HeldElsewhere,  // another holder has it
    Failed,         // the lock file cannot be opened or locked (`error` says why)
  };

  // Opens or makes `file` (never through a symbolic link) and tries to lock it
  // without waiting.
  [[nodiscard]] static SaveLock Take(const std::filesystem::path& file);

  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] const std::error_code& error() const { return error_; }
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  SaveLock(std::filesystem::path file, State state, int fd, std::error_code error);
  void Release();

  std::filesystem::path file_;
  State state_;
  int fd_;
  std::error_code error_;
};

}  // namespace game
