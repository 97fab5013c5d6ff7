#pragma once
// The file calls that reading, replacing and moving aside the save file make, behind
// one interface so that tests can fail or interrupt each of them. PosixSaveFileSystem
// is the real one; FaultySaveFileSystem fails it on purpose for scripted runs.

#include <cstddef>
#include <filesystem>
#include <system_error>

#include "engine/assets/file_read.h"

namespace game {

class SaveFileSystem {
 public:
  virtual ~SaveFileSystem() = default;

  // Opens the file for reading if it is a plain file, without waiting on a pipe; sets
  // `fd` on success, which Close releases.
  [[nodiscard]] virtual engine::FileReadResult OpenForReading(const std::filesystem::path& path,
                                                              int& fd) = 0;
  // Reads the open file to its end, refusing more than `maxBytes`.
  [[nodiscard]] virtual engine::FileReadResult Read(int fd, const std::filesystem::path& path,
                                                    std::size_t maxBytes) = 0;
  // Makes a new file for writing; sets `fd` on success. Whatever stood at the path
  // before is removed first (a symbolic link itself, never what it points to), and
  // the file is created exclusively, so nothing planted there is written through.
  [[nodiscard]] virtual std::error_code Open(const std::filesystem::path& path, int& fd) = 0;
  // Writes some of the bytes (at least one on success) and says how many in `written`.
  [[nodiscard]] virtual std::error_code Write(int fd, const std::byte* data, std::size_t size,
                                              std::size_t& written) = 0;
  // Makes the written bytes durable on the storage.
  [[nodiscard]] virtual std::error_code Flush(int fd) = 0;
  // Closes the file; the descriptor is gone afterwards even when this fails.
  [[nodiscard]] virtual std::error_code Close(int fd) = 0;
  // Puts `from` in place of `to` in one step.
  [[nodiscard]] virtual std::error_code Rename(const std::filesystem::path& from,
                                               const std::filesystem::path& to) = 0;
  // Makes the folder's entries (a rename into it) durable.
  [[nodiscard]] virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
  [[nodiscard]] virtual std::error_code Remove(const std::filesystem::path& path) = 0;
};

class PosixSaveFileSystem : public SaveFileSystem {
 public:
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

  // The one shared instance that the game uses unless a test puts another in place.
  [[nodiscard]] static PosixSaveFileSystem& Instance();
};

// A development seam (`--dev-fail-save`): the real file system, but every read of
// the save, or every write of a new one, fails with an I/O error, as worn-out
// storage would, so that a scripted run can show what a player then sees.
class FaultySaveFileSystem final : public PosixSaveFileSystem {
 public:
  enum class Fault { Read, Write };

  explicit FaultySaveFileSystem(Fault fault) : fault_(fault) {}

  [[nodiscard]] engine::FileReadResult OpenForReading(const std::filesystem::path& path,
                                                      int& fd) override;
  [[nodiscard]] std::error_code Open(const std::filesystem::path& path, int& fd) override;

 private:
  Fault fault_;
};

}  // namespace game
