/*
 * Turns a SaveSlots record into gzip bytes and back, and moves those bytes to and from the disk
 * through a SaveFileSystem that the caller passes in. Loading runs Read and then Decode, which
 * inflates, parses and shapes in turn and stops at the first stage that fails. Saving runs Encode
 * and then WriteAtomically. The functions share no state between calls; failures come back as text
 * or error codes for the caller to log.
 */
#include "game/state/save_file.h"

#include <algorithm>

#include <zlib.h>

namespace game {
namespace {

// windowBits 16 + 15: a gzip wrapper only; zlib and raw deflate streams are refused.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;
constexpr std::size_t kMaxErrorText = 200;

// Counts bytes: a text of 250 becomes its first 200 plus the three dots, while one of exactly 200
// stays whole.
std::string Shorten(std::string text) {
  if (text.size() > kMaxErrorText) text = text.substr(0, kMaxErrorText) + "...";
  return text;
}

Bytef* InputBytes(std::string_view bytes) {
  // zlib's input pointer is not const, but inflate and deflate only read through it.
  return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

bool IsGzipMagic(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

}  // namespace

std::filesystem::path SaveFile::TempPath(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  return temp;
}

std::filesystem::path SaveFile::CorruptPath(const std::filesystem::path& path, int age) {
  std::filesystem::path corrupt = path;
  corrupt += ".corrupt";
  if (age > 0) {
    corrupt += '.';
    corrupt += std::to_string(age);
  }
  return corrupt;
}

std::string SaveFile::Compress(std::string_view bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    return {};
  // deflateBound covers the gzip wrapper too, so one call with Z_FINISH completes the stream.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = InputBytes(bytes);
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&z, Z_FINISH);
  // The string was sized to the worst case, so it is cut down to the bytes deflate produced.
  out.resize(z.total_out);
  deflateEnd(&z);
  // An empty result can only mean failure, because even empty input compresses to a gzip header
  // and trailer; SaveGame relies on this.
  return status == Z_STREAM_END ? out : std::string();
}

std::string SaveFile::Encode(const SaveSlots& saveSlots) {
  return Compress(engine::WriteJson(engine::JsonRecord(saveSlots)));
}

std::optional<std::string> SaveFile::Inflate(std::string_view bytes, std::string& error) {
  if (bytes.size() > kMaxFileBytes) {
    error = "it is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB";
    return std::nullopt;
  }
  if (!IsGzipMagic(bytes)) {
    error = "it is not gzip data";
    return std::nullopt;
  }
  z_stream z{};
  if (inflateInit2(&z, kGzipWindowBits) != Z_OK) {
    error = "the decompressor cannot start";
    return std::nullopt;
  }
  // Declared only once inflateInit2 has succeeded, so that each return below frees the inflater's
  // memory.
  struct InflateEnd {
    z_stream& z;
    ~InflateEnd() { inflateEnd(&z); }
  } inflateEnd{z};

  z.next_in = InputBytes(bytes);
  z.avail_in = static_cast<uInt>(bytes.size());
  // One byte past the limit tells a text that is too long from one that just fits.
  constexpr std::size_t kCapacity = kMaxTextBytes + 1;
  // A first guess at the size: 300 bytes in give 2400, raised to 4096; a full 64 KiB gives 524288,
  // which can double to 1048576 and then grows by one last byte to kCapacity.
  std::string out(std::clamp<std::size_t>(bytes.size() * 8, 4096, kCapacity), '\0');
  std::size_t produced = 0;
  for (;;) {
    if (produced == out.size()) {
      // A full buffer at kCapacity already holds one byte too many, so the loop ends here and the
      // size check below refuses the text.
      if (out.size() == kCapacity) break;
      out.resize(std::min(out.size() * 2, kCapacity));
    }
    // Set anew on every round, because the resize may have moved the buffer.
    z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    z.avail_out = static_cast<uInt>(out.size() - produced);
    const int status = inflate(&z, Z_NO_FLUSH);
    produced = out.size() - z.avail_out;
    if (status == Z_STREAM_END) break;
    if (status == Z_OK) continue;
    // Z_BUF_ERROR means the call made no progress. There was room for output, so with no input
    // left the stream lacks its end: a cut-off file gives Z_OK while its last bytes are consumed
    // and this on the next round.
    if (status == Z_BUF_ERROR && z.avail_in == 0) {
      error = "the gzip stream ends early";
      return std::nullopt;
    }
    if (status == Z_BUF_ERROR) continue;  // it only wanted more room for output
    error = std::string("the gzip stream is damaged (") + (z.msg ? z.msg : "inflate error") + ")";
    return std::nullopt;
  }
  if (produced > kMaxTextBytes) {
    error = "it inflates to more than " + std::to_string(kMaxTextBytes / (1024 * 1024)) + " MiB";
    return std::nullopt;
  }
  if (z.avail_in > 0) {
    // What inflate left unread is the tail of the input: with 20 of 500 bytes left, the rest
    // starts at offset 480.
    const std::string_view rest = bytes.substr(bytes.size() - z.avail_in);
    error = IsGzipMagic(rest)
                ? "a second gzip member follows the first"
                : std::to_string(rest.size()) + " bytes of other data follow the gzip stream";
    return std::nullopt;
  }
  out.resize(produced);
  return out;
}

ShapedSaveSlots SaveFile::Decode(std::string_view fileBytes, const SaveSlots& newState) {
  ShapedSaveSlots result;
  if (fileBytes.empty()) {
    result.error = "the file is empty";
    return result;
  }
  // Inflate writes its reason straight into result.error, so returning result with no value is
  // enough on failure.
  std::optional<std::string> text = Inflate(fileBytes, result.error);
  if (!text) return result;
  engine::JsonParseResult parsed =
      engine::ParseJson(*text, {.maxBytes = kMaxTextBytes, .maxDepth = kMaxDepth});
  if (!parsed.value) {
    result.error = Shorten("its JSON cannot be read: " + parsed.error);
    return result;
  }
  return ShapeSaveSlots(*parsed.value, newState);
}

engine::FileReadResult SaveFile::Read(const std::filesystem::path& path, SaveFileSystem& files) {
  int fd = -1;
  engine::FileReadResult opened = files.OpenForReading(path, fd);
  // Handed on unchanged, since LoadGame starts a new save on Missing but refuses to write after
  // other failures.
  if (!opened.ok) return opened;
  engine::FileReadResult read = files.Read(fd, path, kMaxFileBytes);
  (void)files.Close(fd);  // all was read or the read has failed; closing changes neither
  return read;
}

std::error_code SaveFile::MoveAside(const std::filesystem::path& path, SaveFileSystem& files) {
  // From the oldest down, so that no name is taken when its file moves up.
  for (int age = kKeptDamagedFiles - 2; age >= 0; --age) {
    // With five files kept, age runs from 3 to 0: ".corrupt.3" replaces ".corrupt.4", which drops
    // the oldest, and ".corrupt" becomes ".corrupt.1" last.
    const std::error_code error = files.Rename(CorruptPath(path, age), CorruptPath(path, age + 1));
    // A gap in the numbers is normal until five files have piled up. Any other error stops before
    // the damaged save itself is touched.
    if (error && error != std::errc::no_such_file_or_directory) return error;
  }
  return files.Rename(path, CorruptPath(path));
}

SaveFile::WriteResult SaveFile::WriteAtomically(const std::filesystem::path& path,
                                                std::string_view bytes, SaveFileSystem& files) {
  const std::filesystem::path temp = TempPath(path);
  const auto failed = [&path](const char* step, const std::error_code& error) {
    return WriteResult{.replaced = false,
                       .error = "The save file " + path.string() + " cannot be written (" + step +
                                ": " + error.message() +
                                "); the game goes on with the state in memory."};
  };

  int fd = -1;
  if (std::error_code error = files.Open(temp, fd)) return failed("open", error);

  // Names the stage under way; the first error skips the later stages, so the message tells where
  // it failed.
  const char* step = "write";
  std::error_code error;
  const auto* data = reinterpret_cast<const std::byte*>(bytes.data());
  for (std::size_t done = 0; !error && done < bytes.size();) {
    std::size_t written = 0;
    error = files.Write(fd, data + done, bytes.size() - done, written);
    // A write that takes nothing and reports no error would otherwise keep this loop running
    // forever.
    if (!error && written == 0) error = std::make_error_code(std::errc::no_space_on_device);
    done += written;
  }
  if (!error) {
    step = "flush";
    // The data must reach the storage before the rename, or a power cut could leave the save's
    // name on a file without its contents.
    error = files.Flush(fd);
  }
  // Runs after a failed write or flush too, so that the descriptor is not leaked; an earlier error
  // is kept over the one from closing.
  if (std::error_code closeError = files.Close(fd); !error && closeError) {
    step = "close";
    error = closeError;
  }
  if (!error) {
    step = "rename";
    error = files.Rename(temp, path);
  }
  if (error) {
    (void)files.Remove(temp);
    return failed(step, error);
  }
  // The rename is itself a change to the folder and needs its own flush. The new file is in place
  // by now, so replaced stays true and SaveGame logs the error without raising CannotSave.
  if (std::error_code syncError = files.SyncFolder(path.parent_path())) {
    return {.replaced = true,
            .error = "The save file " + path.string() +
                     " was replaced, but its folder cannot be flushed (" + syncError.message() +
                     "); a power cut may still undo this save."};
  }
  return {.replaced = true, .error = {}};
}

}  // namespace game
