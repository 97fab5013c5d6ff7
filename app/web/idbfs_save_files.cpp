/*
 * Refuses to open the save when the browser's store is unusable and otherwise reads through the
 * POSIX base class, while a folder sync only requests a copy.
 */
#include "app/web/idbfs_save_files.h"

#include <array>
#include <string>

#include "engine/core/quoted_text.h"

#include "app/web/save_store.h"

namespace app::web {

engine::FileReadResult IdbfsSaveFiles::OpenForReading(const std::filesystem::path& path, int& fd) {
  std::array<char, 512> reason{};
  if (!brackenfold_store_unusable(reason.data(), static_cast<int>(reason.size())))
    return PosixSaveFileSystem::OpenForReading(path, fd);
  fd = -1;
  engine::FileReadResult failed;
  failed.status = engine::FileReadStatus::Failed;
  failed.code = std::make_error_code(std::errc::not_supported);
  failed.error = engine::QuoteForMessage(path.string()) + " cannot be read: " + reason.data();
  return failed;
}

std::error_code IdbfsSaveFiles::SyncFolder(const std::filesystem::path& /*folder*/) {
  brackenfold_store_sync();
  // Success means only that the copy was requested, since its outcome is not known yet.
  return {};
}

}  // namespace app::web
