#include "app/web/idbfs_save_files.h"

#include <emscripten.h>

namespace app::web {

std::error_code IdbfsSaveFiles::Open(const std::filesystem::path& path, int& fd) { return files_.Open(path, fd); }

std::error_code IdbfsSaveFiles::Write(int fd, const std::byte* data, std::size_t size, std::size_t& written) {
  return files_.Write(fd, data, size, written);
}

std::error_code IdbfsSaveFiles::Flush(int fd) { return files_.Flush(fd); }

std::error_code IdbfsSaveFiles::Close(int fd) { return files_.Close(fd); }

std::error_code IdbfsSaveFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return files_.Rename(from, to);
}

std::error_code IdbfsSaveFiles::SyncFolder(const std::filesystem::path& /*folder*/) {
  // One copy at a time: IDBFS would otherwise run two at once over the same rows.
  EM_ASM({
    const sync = () => {
      Module.brackenfoldSaving = true;
      FS.syncfs(false, (error) => {
        if (error) console.error('Brackenfold: the save could not be stored in the browser:', error);
        Module.brackenfoldSaving = false;
        Module.brackenfoldSaved = (Module.brackenfoldSaved || 0) + 1;
        if (Module.brackenfoldSaveAgain) {
          Module.brackenfoldSaveAgain = false;
          sync();
        }
      });
    };
    if (Module.brackenfoldSaving) {
      Module.brackenfoldSaveAgain = true;
    } else {
      sync();
    }
  });
  return {};
}

std::error_code IdbfsSaveFiles::Remove(const std::filesystem::path& path) { return files_.Remove(path); }

}  // namespace app::web
