#include "game/puzzle/solver/solver_memo.h"

namespace game {
namespace {

// Enough for the positions of a level of the game; larger searches grow it.
constexpr std::size_t kFirstSlots = 256;

}  // namespace

void SolverMemo::Clear() {
  size_ = 0;
  if (++generation_ == 0) {
    // After four billion clears the oldest entries would read as current again.
    for (Entry& entry : entries_) entry.generation = 0;
    generation_ = 1;
  }
}

std::size_t SolverMemo::Home(std::uint64_t occupied, std::uint32_t remaining) const {
  std::uint64_t h = occupied ^ (std::uint64_t{remaining} * 0x9E3779B97F4A7C15ull);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<std::size_t>(h) & (entries_.size() - 1);
}

std::optional<std::uint64_t> SolverMemo::Find(std::uint64_t occupied,
                                              std::uint32_t remaining) const {
  if (entries_.empty()) return std::nullopt;
  const std::size_t mask = entries_.size() - 1;
  for (std::size_t slot = Home(occupied, remaining);; slot = (slot + 1) & mask) {
    const Entry& entry = entries_[slot];
    if (entry.generation != generation_) return std::nullopt;
    if (entry.occupied == occupied && entry.remaining == remaining) return entry.count;
  }
}

void SolverMemo::Insert(std::uint64_t occupied, std::uint32_t remaining, std::uint64_t count) {
  if (entries_.empty() || 2 * (size_ + 1) > entries_.size()) Grow();
  // A full-size table stops taking new positions at three quarters, which keeps
  // every probe short and always leaves an empty slot to end it.
  if (4 * (size_ + 1) > 3 * entries_.size()) return;
  const std::size_t mask = entries_.size() - 1;
  for (std::size_t slot = Home(occupied, remaining);; slot = (slot + 1) & mask) {
    Entry& entry = entries_[slot];
    if (entry.generation != generation_) {
      entry = {occupied, count, remaining, generation_};
      ++size_;
      return;
    }
    if (entry.occupied == occupied && entry.remaining == remaining) {
      entry.count = count;
      return;
    }
  }
}

void SolverMemo::Grow() {
  if (entries_.size() >= kMaxSlots) return;
  std::vector<Entry> old = std::move(entries_);
  entries_.assign(old.empty() ? kFirstSlots : old.size() * 2, Entry{});
  const std::uint32_t current = generation_;
  generation_ = 1;
  size_ = 0;
  for (const Entry& entry : old)
    if (entry.generation == current) Insert(entry.occupied, entry.remaining, entry.count);
}

}  // namespace game
