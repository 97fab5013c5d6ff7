#pragma once
// The file calls that replacing the save file makes, behind one interface so that
// tests can fail or interrupt each of them. PosixSaveFileSystem is the real one.

#include <cstddef>
#include <filesystem>
#include <system_error>

namespace game {

class SaveFileSystem {
 public:
  virtual ~SaveFileSystem() = default;

  // Creates or empties the file for writing; sets `fd` on success.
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

class PosixSaveFileSystem final : public SaveFileSystem {
 public:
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

}  // namespace game
