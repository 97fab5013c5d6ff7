#pragma once
// The save file on disk: one gzip stream of the compact JSON of SaveSlots. Reading
// is bounded at every stage, and the file is replaced atomically, so that a crash,
// a full disk or a damaged file never costs the player the progress already saved.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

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
  [[nodiscard]] static std::filesystem::path CorruptPath(const std::filesystem::path& path);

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

  enum class ReadStatus { Read, Missing, Failed };
  struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;
    std::string error;
  };
  // Reads the whole file, refusing one larger than kMaxFileBytes.
  [[nodiscard]] static ReadResult Read(const std::filesystem::path& path);

  // Replaces the file with `bytes` through a temporary file in the same folder:
  // write, flush, close, rename over the file, flush the folder. Until the rename
  // the old file is untouched, and on a failure before it the temporary file is
  // removed again. Returns a description of the failure, or "" when all went well.
  [[nodiscard]] static std::string WriteAtomically(const std::filesystem::path& path,
                                                   std::string_view bytes, SaveFileSystem& files);
};

}  // namespace game
