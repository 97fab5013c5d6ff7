#pragma once
// The save file on disk: one gzip stream of the compact JSON of SaveSlots. Reading
// is bounded at every stage, and the file is replaced atomically, so that a crash,
// a full disk or a damaged file never costs the player the progress already saved.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/assets/file_read.h"

#include "game/state/save_file_system.h"
#include "game/state/save_slots.h"

namespace game {

class SaveFile {
 public:
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;
  static constexpr std::size_t kMaxTextBytes = 1024 * 1024;
  // The record itself nests four deep; anything much deeper is not a save.
  static constexpr int kMaxDepth = 16;

  [[nodiscard]] static std::filesystem::path TempPath(const std::filesystem::path& path);
  // Moved-aside damaged files kept beside the save, the newest first.
  static constexpr int kKeptDamagedFiles = 5;
  // ".corrupt" for the newest moved-aside file, ".corrupt.1" and so on for older ones.
  [[nodiscard]] static std::filesystem::path CorruptPath(const std::filesystem::path& path,
                                                         int age = 0);

  // One gzip member (RFC 1952) at the default level; empty if the compressor fails.
  [[nodiscard]] static std::string Compress(std::string_view bytes);
  // The file's bytes for a record.
  [[nodiscard]] static std::string Encode(const SaveSlots& saveSlots);

  // Inflates `bytes`, which must be exactly one complete gzip member that inflates
  // to at most kMaxTextBytes. On failure `error` says why and the result is empty.
  [[nodiscard]] static std::optional<std::string> Inflate(std::string_view bytes,
                                                          std::string& error);
  // The record a file holds, brought to the shape of `newState` (see ShapeSaveSlots).
  [[nodiscard]] static ShapedSaveSlots Decode(std::string_view fileBytes,
                                              const SaveSlots& newState);

  // Reads the whole file through `files`, refusing one larger than kMaxFileBytes.
  [[nodiscard]] static engine::FileReadResult Read(const std::filesystem::path& path,
                                                   SaveFileSystem& files);

  // Moves a damaged file out of the way: the older moved-aside files each take the
  // next number, the oldest of kKeptDamagedFiles drops out, and the file becomes
  // CorruptPath(path). On an error the file is still at `path`.
  [[nodiscard]] static std::error_code MoveAside(const std::filesystem::path& path,
                                                 SaveFileSystem& files);

  struct WriteResult {
    // The new file stands at the path; with an `error` it is there, but its
    // folder could not be flushed.
    bool replaced = false;
    std::string error;  // a description of the failure, or "" when all went well
  };
  // Replaces the file with `bytes` through a temporary file in the same folder:
  // write, flush, close, rename over the file, flush the folder. Until the rename
  // the old file is untouched, and on a failure before it the temporary file is
  // removed again.
  [[nodiscard]] static WriteResult WriteAtomically(const std::filesystem::path& path,
                                                   std::string_view bytes, SaveFileSystem& files);
};

}  // namespace game
