// The limits of the code database's format: the tool keeps its counts and
// numbers in 16-bit and 32-bit signed integers, and a code-set number in 12 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace tavo {

// The largest 16-bit signed value: a record count, an index into a list, an
// edit distance and a code number are kept in one.
inline constexpr std::int32_t max16BitValue = std::numeric_limits<std::int16_t>::max();

// Records past these counts are ignored.
inline constexpr std::int64_t maxBrandRecords = max16BitValue;                             // zelr3.dat
inline constexpr std::int64_t maxCodeSetRecords = max16BitValue;                           // zelr8.dat
inline constexpr std::int64_t maxModelRecords = std::numeric_limits<std::int32_t>::max();  // zelr1.dat

// A code-set number of zelr8.dat, valid from 1.
inline constexpr std::int32_t maxCodeNumber = 4095;

}  // namespace tavo
