#pragma once
// The save file's calls in the browser: the data folder is IndexedDB mounted
// through emscripten's IDBFS, which keeps files in memory and writes them to the
// database only when asked. The atomic write (a temporary file renamed over the
// save) happens in memory as on a disk; the folder sync that ends it copies the
// folder to IndexedDB, so a save survives a reload and a closed tab. Where the
// browser keeps nothing (no IndexedDB, or one that cannot be read), reading the save
// fails with the reason, so that the game plays without saving and says so.

#include "game/state/save_file_system.h"

namespace app::web {

class IdbfsSaveFiles final : public game::PosixSaveFileSystem {
 public:
  [[nodiscard]] engine::FileReadResult OpenForReading(const std::filesystem::path& path,
                                                      int& fd) override;
  // Starts copying the mounted folder to IndexedDB; the copy finishes after the
  // frame, and a sync asked for meanwhile runs once it has. A copy that fails is
  // reported to GameManager::ReportSaveNotStored.
  [[nodiscard]] std::error_code SyncFolder(const std::filesystem::path& folder) override;
};

}  // namespace app::web
