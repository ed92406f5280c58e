// The window-level variables of the wizard. Texts are UTF-8; 0-based vectors
// stand for tables numbered from 1 (element i is entry i + 1).
#pragma once

#include "builder/image_format.h"
#include "database/brand_table.h"

#include "database/data_files.h"
#include "catalogue/message_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

struct WizardState {
  std::int16_t timerValue = 0;       // service-mode timer, 1 to 254; 0 = none
  std::int16_t step = 0;             // current wizard step
  std::string fontName;              // font of the texts drawn on the screens
  std::int16_t serviceChoice = 0;    // -1 once FILE or PROG. N° was chosen
  std::string codeFilePath;          // the chosen code file; empty = none
  std::string desktopPath;           // the user's desktop folder
  std::int16_t savedBackVisible = 0;
  std::int16_t savedNextVisible = 0;
  std::int16_t helpVisible = 0;      // -1 while the help box is open
  std::string brandName;
  std::int32_t linkedBrand = 0;
  std::int32_t brandNumber = 0;      // record number of the chosen brand; 0 = none
  std::int32_t modelKey = 0;
  std::int16_t codeNumber = 0;       // 1..4095 code set, 4000 = the code file, 0 = none
  std::int16_t categoryIndex = 0;
  std::string modelDetails;
  std::vector<std::uint8_t> featureBlock = defaultFeatureBlock();  // 12 bytes
  std::vector<std::uint8_t> programImage;  // empty = not built for the current choice
  std::string modelQuery;
  std::int16_t technicianView = 0;   // 2 = technician view
  std::int16_t interfaceState = 0;   // -2 = not searched; -1 = none; else the release
  std::int16_t soundReady = 0;       // -1 once the transfer sound is built for the image
  std::array<std::string_view, 11> dataFileNames{};
  std::vector<std::string> categoryNames = std::vector<std::string>(256);
  std::array<std::int32_t, maxLanguages> languageOffsets{};
  BrandTable brands;                         // brandCount, brandNames, brandNumbers of zelr3.dat
  std::vector<std::int32_t> matchScores;     // slot i + 1
  std::vector<std::int32_t> matchRecords;    // parallel to matchScores
  std::vector<std::uint8_t> imageBytes;      // the image as bytes, 0..447
  MessageTable messages;                     // message n of the chosen language
};

}  // namespace tavo
