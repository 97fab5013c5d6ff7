/*
 * Loads the JSON piece table in two steps: the file is read whole under a size limit, then its
 * text is checked and converted entry by entry. The first fault ends the work with a message, so a
 * caller gets a complete table or none. No entry is skipped, because that would shift the indices
 * of those after it.
 */
#include "game/puzzle/piece_type_handler.h"

#include <cstdint>

#include "engine/assets/file_read.h"
#include "engine/assets/json_record.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"

#include "game/puzzle/piece_shapes.h"

namespace game {
namespace {

constexpr std::size_t kMaxTableBytes = 64 * 1024;
constexpr std::size_t kMaxEntries = 256;

}  // namespace

std::filesystem::path PieceTypeHandler::DefaultPath() {
  return engine::Paths::AssetsPath() / "puzzle" / "PieceTypes.json";
}

std::optional<std::vector<PieceType>> PieceTypeHandler::ParseTypes(std::string_view text,
                                                                   std::string& error) {
  engine::JsonParseResult parsed = engine::ParseJson(text, {kMaxTableBytes, 8});
  if (!parsed.value) {
    error = parsed.error;
    return std::nullopt;
  }
  const engine::JsonRecord& root = *parsed.value;
  // A root that is not an object gets the same end marker as a missing key, so the next test
  // covers both.
  const auto list = root.is_object() ? root.find("types") : root.end();
  if (list == root.end() || !list->is_array() || list->size() > kMaxEntries) {
    error = "expected an object with a list \"types\" of at most " + std::to_string(kMaxEntries) +
            " entries";
    return std::nullopt;
  }
  std::vector<PieceType> types;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const engine::JsonRecord& entry = (*list)[i];
    const std::string where = "entry " + std::to_string(i);
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_number_integer()) {
      error = where + " has no whole-number \"type\"";
      return std::nullopt;
    }
    const auto shape = entry["type"].get<std::int64_t>();
    // The range is tested before the cast narrows the number: 4294967296 would otherwise wrap to 0
    // and pass as Double.
    if (shape < 0 || shape > INT32_MAX || !FindPieceKind(static_cast<PieceTypes>(shape))) {
      error = where + " has the unknown shape " + std::to_string(shape);
      return std::nullopt;
    }
    PieceType type{static_cast<PieceTypes>(shape), {}};
    // The key is optional; without it the piece keeps an empty list.
    if (entry.contains("blockedParts")) {
      const engine::JsonRecord& blocked = entry["blockedParts"];
      if (!blocked.is_array()) {
        error = where + " has a \"blockedParts\" that is not a list";
        return std::nullopt;
      }
      for (const auto& index : blocked) {
        const bool whole = index.is_number_integer();
        // The 0 only fills in for a value of the wrong type, which the next test turns away before
        // it can be stored.
        const std::int64_t value = whole ? index.get<std::int64_t>() : 0;
        // Out of range it would wrap round onto a real cell.
        if (!whole || value < INT32_MIN || value > INT32_MAX) {
          error = where + " has a blocked cell that is not a whole number in range";
          return std::nullopt;
        }
        type.blockedParts.push_back(static_cast<std::int32_t>(value));
      }
    }
    types.push_back(std::move(type));
  }
  // An empty "types" list is a valid result with no entries, distinct from the empty optional of a
  // failure.
  return types;
}

std::shared_ptr<PieceTypeHandler> PieceTypeHandler::FromFile(const std::filesystem::path& path) {
  const engine::FileReadResult read = engine::ReadWholeFile(path, kMaxTableBytes);
  if (!read.ok) {
    engine::Log::Error("The piece-type table cannot be read: " + read.error + ".");
    return nullptr;
  }
  const std::string& text = read.bytes;
  std::string error;
  std::optional<std::vector<PieceType>> types = ParseTypes(text, error);
  if (!types) {
    engine::Log::Error("The piece-type table " + path.string() + " cannot be read: " + error);
    return nullptr;
  }
  // The table is made only after parsing has succeeded, so no half-filled one is handed out.
  auto table = std::make_shared<PieceTypeHandler>();
  table->types = std::move(*types);
  return table;
}

}  // namespace game
