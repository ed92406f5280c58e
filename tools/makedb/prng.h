// A small pseudo-random generator whose numbers are the same on every machine and
// with every standard library (splitmix64; ranges by plain remainder).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace tavo::gen {

class Prng {
 public:
  explicit Prng(std::uint64_t seed) : state_(seed) {}

  // An independent stream for one part of the database, so that changing one part
  // leaves the others as they were.
  Prng(std::uint64_t seed, std::string_view stream) : state_(seed) {
    for (char c : stream) state_ = (state_ ^ static_cast<std::uint8_t>(c)) * 0x100000001B3ull;
    next();
  }

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // 0 .. n-1 (0 when n is 0).
  std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(next() % n); }

  // lo .. hi, both included.
  int range(int lo, int hi) { return lo + static_cast<int>(below(static_cast<std::uint32_t>(hi - lo + 1))); }

  std::uint8_t byte() { return static_cast<std::uint8_t>(next() >> 56); }

  bool chance(int percent) { return static_cast<int>(below(100)) < percent; }

  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[below(static_cast<std::uint32_t>(items.size()))];
  }

  // Fisher-Yates, written out so that the order does not depend on the library.
  template <typename T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      const std::size_t j = below(static_cast<std::uint32_t>(i));
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }

 private:
  std::uint64_t state_;
};

}  // namespace tavo::gen
