#pragma once
// A save file system for tests: it passes every call to the real one, but can cut
// writes into small pieces, fail one chosen call with an error (a failed read says
// Failed with that error, as the real reader does), and run a hook before every call
// (where the crash test stops the process to be killed).

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "game/state/save_file_system.h"

namespace testing_support {

class ScriptedFileSystem final : public game::SaveFileSystem {
 public:
  enum class Step { OpenForReading, Read, Open, Write, Flush, Close, Rename, SyncFolder, Remove };

  struct Failure {
    Step step;
    int occurrence = 0;  // 0 fails the first call of that step
    std::error_code error;
  };

  std::size_t writeChunk = std::numeric_limits<std::size_t>::max();
  std::optional<Failure> failure;
  std::function<void(Step)> beforeEach;
  std::vector<Step> calls;

  [[nodiscard]] engine::FileReadResult OpenForReading(const std::filesystem::path& path,
                                                      int& fd) override;
  [[nodiscard]] engine::FileReadResult Read(int fd, const std::filesystem::path& path,
                                            std::size_t maxBytes) override;
  [[nodiscard]] std::error_code Open(const std::filesystem::path& path, int& fd) override;
  [[nodiscard]] std::error_code Write(int fd, const std::byte* data, std::size_t size,
                                      std::size_t& written) override;
  [[nodiscard]] std::error_code Flush(int fd) override;
  [[nodiscard]] std::error_code Close(int fd) override;
  [[nodiscard]] std::error_code Rename(const std::filesystem::path& from,
                                       const std::filesystem::path& to) override;
  [[nodiscard]] std::error_code SyncFolder(const std::filesystem::path& folder) override;
  [[nodiscard]] std::error_code Remove(const std::filesystem::path& path) override;

 private:
  // Notes the call, runs the hook and says whether this call is the one to fail.
  [[nodiscard]] bool Begin(Step step);

  game::PosixSaveFileSystem& real_ = game::PosixSaveFileSystem::Instance();
};

}  // namespace testing_support
