#pragma once
// The save file's calls in the browser: the data folder is IndexedDB mounted
// through emscripten's IDBFS, which keeps files in memory and writes them to the
// database only when asked. The atomic write (a temporary file renamed over the
// save) happens in memory as on a disk; the folder sync that ends it copies the
// folder to IndexedDB, so a save survives a reload and a closed tab.

#include "game/state/save_file_system.h"

namespace app::web {

class IdbfsSaveFiles final : public game::SaveFileSystem {
 public:
  [[nodiscard]] std::error_code Open(const std::filesystem::path& path, int& fd) override;
  [[nodiscard]] std::error_code Write(int fd, const std::byte* data, std::size_t size,
                                      std::size_t& written) override;
  [[nodiscard]] std::error_code Flush(int fd) override;
  [[nodiscard]] std::error_code Close(int fd) override;
  [[nodiscard]] std::error_code Rename(const std::filesystem::path& from,
                                       const std::filesystem::path& to) override;
  // Starts copying the mounted folder to IndexedDB; the copy finishes after the
  // frame, and a sync asked for meanwhile runs once it has.
  [[nodiscard]] std::error_code SyncFolder(const std::filesystem::path& folder) override;
  [[nodiscard]] std::error_code Remove(const std::filesystem::path& path) override;

 private:
  game::PosixSaveFileSystem& files_ = game::PosixSaveFileSystem::Instance();
};

}  // namespace app::web
