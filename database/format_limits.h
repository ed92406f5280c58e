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

// Keys 1..84 of a code set: 42 in each bank.
inline constexpr int keyCount = 84;

// zelr4.dat: a key record's 16-bit record number reaches no further.
inline constexpr std::int64_t maxCodeRecords = 65535;
// zelr22.dat: 84 keys for each of the 65,536 code numbers a key record can name;
// a code set with more key records than its keys cannot be built.
inline constexpr std::int64_t maxKeyRecords = std::int64_t{65536} * keyCount;

// The most a library table (newlib.dat, newzel.lib, newzel.tim, newzel.bit) may
// hold: its 256 keys have lines far shorter than a kilobyte, and each lookup
// reads the table whole.
inline constexpr std::size_t maxTableBytes = std::size_t{4} << 20;

}  // namespace tavo
