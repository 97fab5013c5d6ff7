#include "app/web/idbfs_save_files.h"

#include <emscripten.h>

namespace app::web {

std::error_code IdbfsSaveFiles::SyncFolder(const std::filesystem::path& /*folder*/) {
  // One copy at a time: IDBFS would otherwise run two at once over the same rows.
  // JavaScript, which clang-format would break.
  // clang-format off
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
  // clang-format on
  return {};
}

}  // namespace app::web
