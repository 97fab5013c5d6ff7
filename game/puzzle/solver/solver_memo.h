#pragma once
// The level solver's memory of positions it has counted: how many ways finish the
// board from one occupancy with one set of pieces left. An open-addressing table
// that empties in constant time, so that a hint on a small level does not pay for
// clearing what a large count left behind.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

class SolverMemo {
 public:
  // Beyond this many slots new positions are no longer kept; counting goes on,
  // only slower, instead of taking memory without bound.
  static constexpr std::size_t kMaxSlots = std::size_t{1} << 22;

  void Clear();
  [[nodiscard]] std::optional<std::uint64_t> Find(std::uint64_t occupied,
                                                  std::uint32_t remaining) const;
  void Insert(std::uint64_t occupied, std::uint32_t remaining, std::uint64_t count);
  [[nodiscard]] std::size_t Size() const { return size_; }

 private:
  struct Entry {
    std::uint64_t occupied = 0;
    std::uint64_t count = 0;
    std::uint32_t remaining = 0;
    std::uint32_t generation = 0;  // an entry of an older generation is an empty slot
  };

  [[nodiscard]] std::size_t Home(std::uint64_t occupied, std::uint32_t remaining) const;
  void Grow();

  std::vector<Entry> entries_;
  std::size_t size_ = 0;
  std::uint32_t generation_ = 1;
};

}  // namespace game
