#include "builder/key_bank.h"

#include <algorithm>

#include "builder/image_builder.h"
#include "builder/image_layout.h"
#include "database/packed_text.h"

namespace tavo::keybank {

std::string_view keyTypePattern(std::uint8_t keyType, int bankOffset) {
  switch (keyType) {
    case 107:
      return "0001";
    case 127:
      return "0010";
    case 121:
      return bankOffset == 0 ? "0110" : "0101";
    default:
      return {};
  }
}

// Skips 3, so record 3 becomes 4 and record 5 becomes 6. The value 7 is never given to a record 0
// to 5; it is what an unset slot reads as.
std::uint8_t selectorOf(int recordNumber) {
  return static_cast<std::uint8_t>(recordNumber > 2 ? recordNumber + 1 : recordNumber);
}

void writeBits(std::span<std::uint8_t> out, std::string_view bits) {
  for (std::size_t i = 0; i < out.size() && 8 * i + 8 <= bits.size(); ++i)
    out[i] = static_cast<std::uint8_t>(tavo::bitsToNumber(bits.substr(8 * i, 8)));
}

}  // namespace tavo::keybank

namespace tavo {

void ImageBuilder::packKeyPage(std::span<std::uint8_t> bank, std::string& keyTypeBits,
                               const KeyEntries& keyEntries, const std::vector<Bytes>& codeRecords,
                               int bankOffset) {
  namespace layout = imageLayout;
  std::array<std::string, layout::bankSelectorPlanes.size()> selectorPlanes;
  selectorPlanes.fill(std::string(8 * layout::bankSelectorPlanes[0].size, '1'));
  const auto data = layout::bytesOf(bank, layout::bankKeyData);
  for (int slot = 0; slot < keybank::slotCount; ++slot) {
    const int key = keybank::slotKeyOrder[static_cast<std::size_t>(slot)] + bankOffset;
    const KeyEntry* found = nullptr;
    for (const auto& entry : keyEntries) {
      if (entry[0] == key) {
        found = &entry;
        break;
      }
    }
    if (found != nullptr) {
      const auto pattern = keybank::keyTypePattern((*found)[2], bankOffset);
      if (!pattern.empty()) keyTypeBits.replace(static_cast<std::size_t>(4 * slot), 4, pattern);
    }
    const auto at = static_cast<std::size_t>(slot);
    if (found != nullptr && (*found)[4] != 0) {
      data[at] = (*found)[1];
      setRecordSelector(slot, codeRecordOf(*found), codeRecords, selectorPlanes);
    } else {
      data[at] = 0x00;
    }
  }
  std::ranges::fill(layout::bytesOf(bank, layout::bankZeroFill), 0x00);
  for (std::size_t plane = 0; plane < selectorPlanes.size(); ++plane)
    keybank::writeBits(layout::bytesOf(bank, layout::bankSelectorPlanes[plane]), selectorPlanes[plane]);
}

void ImageBuilder::setRecordSelector(int slot, const Bytes& codeRecord, const std::vector<Bytes>& codeRecords,
                                     std::array<std::string, 3>& selectorPlanes) {
  const int n = tavo::findInList(codeRecords, codeRecord);
  if (n < 0) return;
  // One bit goes to each plane: record 4 has selector 5, so planes 0, 1 and 2 get 1, 0, 1 at this
  // slot.
  const std::string bits = tavo::byteToBits(keybank::selectorOf(n));
  for (std::size_t plane = 0; plane < 3; ++plane)
    selectorPlanes[plane][static_cast<std::size_t>(slot)] = bits[5 + plane];
}

}  // namespace tavo
