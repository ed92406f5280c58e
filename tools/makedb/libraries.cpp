#include "tools/makedb/libraries.h"

#include "core/hex.h"
#include "database/table_lines.h"
#include "tools/makedb/prng.h"
#include "tools/makedb/text_table.h"

#include <algorithm>

namespace tavo::gen {

namespace {

// Keys of lines that are deliberately absent or unusable.
constexpr int timingMissingKey = 250;
constexpr int timingNoField3Key = 99;
constexpr int timingTooLargeKey = 98;
constexpr int bitMissingKey = 61;
constexpr int bitMissingDirectiveKey = 60;

struct LibraryLine {
  std::uint8_t number = 0;
  std::string enable = "1";  // newlib.dat field 1; empty: no newlib.dat line
  bool inLib = true;         // has a newzel.lib line
  bool emptyField3 = false;  // newzel.lib line whose field 3 is empty
  int f2 = 0, f3 = 0;
  std::string f4, f5;
  int f6 = 1, f7 = 1;
  std::string f8;
};

std::string familyName(std::uint8_t number) {
  static const char* const families[] = {"PULSE", "SPACE", "BIPHASE", "SHIFT",
                                         "TONE",  "FLASH", "BURST",   "GAP"};
  return std::string(families[number % 8]) + "-" + std::to_string(number);
}

// Library data: the directives, then hex digits that never start with a D, so that
// no further directive appears by chance.
std::string libraryData(Prng& rng, int directiveCount, int bitKeys, int dataDigits) {
  static const std::string notD = "0123456789ABCEF";
  static const std::string hexDigits = "0123456789ABCDEF";
  std::string f8;
  for (int d = 0; d < directiveCount; ++d) {
    const auto slot = rng.below(4);
    const auto key = static_cast<unsigned>(rng.range(1, bitKeys));
    f8 += "D" + tavo::hexDigits(slot * 64 + key, 2);
  }
  for (int i = 0; i < dataDigits; ++i)
    f8 += i == 0 ? notD[rng.below(static_cast<std::uint32_t>(notD.size()))] : hexDigits[rng.below(16)];
  return f8;
}

// Fields the tool does not read: a name after the key, a year after the data.
constexpr std::size_t nameField = 1;
constexpr std::size_t yearField = tavo::libraryLine::data + 1;

std::string libLine(Prng& rng, const LibraryLine& l) {
  namespace field = tavo::libraryLine;
  LineFields line;
  setField(line, field::key, std::to_string(l.number));
  setField(line, nameField, quoted(rng, familyName(l.number)));
  setField(line, field::headerHigh, std::to_string(l.f2));
  if (!l.emptyField3) setField(line, field::headerLow, std::to_string(l.f3));
  setField(line, field::timing1, rng.chance(20) ? "\"" + l.f4 + "\"" : l.f4);
  setField(line, field::timing2, l.f5);
  setField(line, field::timingSet, std::to_string(l.f6));
  setField(line, field::bitPattern, std::to_string(l.f7));
  setField(line, field::data, "\"" + l.f8 + "\"");
  setField(line, yearField, std::to_string(rng.range(1994, 2004)));
  return joinFields(line);
}

}  // namespace

std::uint8_t LibraryPool::failing(Fault f, int variant) const {
  const auto& list = faulty.at(f);
  return list[static_cast<std::size_t>(variant) % list.size()];
}

LibraryPool makeLibraries(std::uint64_t seed, int codeSets) {
  Prng rng(seed, "libraries");
  LibraryPool pool;

  std::vector<std::uint8_t> numbers;
  for (int n = 1; n <= 255; ++n)
    if (n != library114) numbers.push_back(static_cast<std::uint8_t>(n));
  rng.shuffle(numbers);
  std::size_t nextNumber = 0;
  auto takeNumber = [&] { return numbers[nextNumber++]; };

  const int goodCount = std::clamp(8 + codeSets / 25, 8, 150);
  const int timingSets = 8 + goodCount / 10;
  const int bitKeys = 16 + goodCount / 10;

  auto randomTiming = [&] { return halves(rng.range(0, 4000)); };
  std::vector<LibraryLine> lines;
  auto goodLine = [&](std::uint8_t number, int directiveCount) {
    LibraryLine l;
    l.number = number;
    l.enable = rng.chance(20) ? "-1" : "1";
    l.f2 = rng.range(0, 15);
    l.f3 = rng.range(0, 15);
    l.f4 = randomTiming();
    l.f5 = randomTiming();
    l.f6 = rng.range(1, timingSets);
    l.f7 = rng.range(1, bitKeys);
    l.f8 = libraryData(rng, directiveCount, bitKeys, rng.range(0, 50));
    return l;
  };

  // Good libraries: the first ones cover every shape of library data.
  for (int i = 0; i < goodCount; ++i) {
    const std::uint8_t number = i == 7 ? library114 : takeNumber();
    const int directiveCount = i < 5 ? i : rng.range(0, 4);
    LibraryLine l = goodLine(number, directiveCount);
    switch (i) {
      case 0:  // no library data at all; timing word 0
        l.f8.clear();
        l.f4 = "0";
        break;
      case 4:  // longer than the 64 digits the record holds
        l.f8 = libraryData(rng, 4, bitKeys, 70);
        l.f5 = "8191.5";
        break;
      case 5:  // a lower-case d is data, not a directive
        l.f8 = "d" + hexDigits(rng.below(256), 2);
        l.f8 += libraryData(rng, 0, bitKeys, 9);
        break;
      case 6:  // odd digit count; timing values that round, halves to even
        l.f8 = libraryData(rng, 2, bitKeys, 7);
        l.f4 = "255.25";
        l.f5 = "300.75";
        break;
      default:
        break;
    }
    pool.good.push_back(number);
    pool.directives.push_back(i == 5 ? 0 : i == 6 ? 2 : i == 4 ? 4 : directiveCount);
    lines.push_back(l);
  }

  auto addFaulty = [&](Fault f, LibraryLine l) {
    pool.faulty[f].push_back(l.number);
    lines.push_back(std::move(l));
  };
  auto faultyBase = [&] { return goodLine(takeNumber(), rng.range(0, 2)); };
  {
    LibraryLine l = faultyBase();
    l.enable = "0";
    addFaulty(Fault::libraryNotEnabled, l);
  }
  {
    LibraryLine l = faultyBase();
    l.inLib = false;  // enabled, but newzel.lib has no line
    addFaulty(Fault::libraryMissing, l);
    l = faultyBase();
    l.emptyField3 = true;  // the line is there but never found
    addFaulty(Fault::libraryMissing, l);
    l = faultyBase();
    l.enable.clear();  // newzel.lib has it, newlib.dat does not
    addFaulty(Fault::libraryMissing, l);
  }
  {
    LibraryLine l = faultyBase();
    l.f6 = timingMissingKey;
    addFaulty(Fault::timingSetMissing, l);
    l = faultyBase();
    l.f6 = timingNoField3Key;
    addFaulty(Fault::timingSetMissing, l);
  }
  {
    LibraryLine l = faultyBase();
    l.f7 = bitMissingKey;
    addFaulty(Fault::bitPatternMissing, l);
    l = faultyBase();
    l.f8 = "D05D" + hexDigits(2 * 64 + bitMissingDirectiveKey, 2) + "0A1B";
    addFaulty(Fault::bitPatternMissing, l);
  }
  {
    LibraryLine l = faultyBase();
    l.f6 = timingTooLargeKey;  // a timing byte of 300
    addFaulty(Fault::valueDoesNotFit, l);
    l = faultyBase();
    l.f2 = 16;  // F2 x 16 + F3 above 255
    addFaulty(Fault::valueDoesNotFit, l);
    l = faultyBase();
    l.f4 = "9000.5";  // above the 14 bits of a timing word
    addFaulty(Fault::valueDoesNotFit, l);
  }
  // A few libraries that no code set uses, as a real table has.
  for (int i = 0; i < 3; ++i) {
    LibraryLine l = goodLine(takeNumber(), rng.range(0, 4));
    if (i == 0) l.enable = "0";
    lines.push_back(l);
  }

  std::ranges::sort(lines, {}, &LibraryLine::number);
  TextTable newlib("\"LIB\",\"ENABLED\",\"NAME\",\"FAMILY\"");
  TextTable newzelLib("\"LIB\",\"NAME\",\"HI\",\"LO\",\"T1\",\"T2\",\"TIM\",\"BIT\",\"DATA\",\"YEAR\"");
  for (const auto& l : lines) {
    if (!l.enable.empty()) {
      LineFields line;
      setField(line, tavo::libraryIndexLine::key, std::to_string(l.number));
      setField(line, tavo::libraryIndexLine::enabled, l.enable);
      setField(line, tavo::libraryIndexLine::enabled + 1, quoted(rng, familyName(l.number)));
      setField(line, tavo::libraryIndexLine::enabled + 2,
               quoted(rng, "GROUP " + std::to_string(l.number / 32 + 1)));
      newlib.addLine(joinFields(line));
    }
    if (l.inLib) newzelLib.addLine(libLine(rng, l));
  }

  TextTable newzelTim("\"TIM\",\"B1\",\"B2\",\"B3\",\"B4\",\"B5\",\"B6\",\"B7\",\"B8\",\"NAME\"");
  auto timLine = [&](int key, int tooLargeAt) {
    namespace field = tavo::timingLine;
    LineFields line;
    setField(line, field::key, std::to_string(key));
    for (std::size_t b = 0; b < field::byteCount; ++b) {
      const std::string value =
          std::to_string(static_cast<int>(b) + 1 == tooLargeAt ? 300 : rng.range(0, 255));
      setField(line, field::firstByte + b, rng.chance(10) ? "\"" + value + "\"" : value);
    }
    setField(line, field::firstByte + field::byteCount, quoted(rng, "T" + std::to_string(key)));
    return joinFields(line);
  };
  for (int key = 1; key <= timingSets; ++key) newzelTim.addLine(timLine(key, 0));
  newzelTim.addLine(timLine(timingTooLargeKey, rng.range(1, 8)));
  newzelTim.addLine(std::to_string(timingNoField3Key) + ",12,34");

  TextTable newzelBit("\"BIT\",\"P1\",\"P2\",\"P3\",\"P4\",\"NAME\"");
  for (int key = 1; key <= bitKeys; ++key) {
    namespace field = tavo::bitPatternLine;
    LineFields line;
    setField(line, field::key, std::to_string(key));
    for (std::size_t w = 0; w < field::wordCount; ++w)
      setField(line, field::firstWord + w,
               (key == 3 && w == field::wordCount - 1)
                   ? hexDigits(rng.below(256), 2)  // a short field: its second pair is 0
                   : hexDigits(rng.below(65536), 4));
    setField(line, field::firstWord + field::wordCount, quoted(rng, "B" + std::to_string(key)));
    newzelBit.addLine(joinFields(line));
  }

  pool.newlib = newlib.text();
  pool.newzelLib = newzelLib.text();
  pool.newzelTim = newzelTim.text();
  pool.newzelBit = newzelBit.text();
  return pool;
}

}  // namespace tavo::gen
