// The details of a selected model (what `onModelSelected` shows).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/brand_table.h"
#include "database/model_records.h"

namespace tavo {

struct ModelDetails {
  std::int32_t modelKey = 0;
  std::int32_t brandNumber = 0;    // the record's own brand
  std::string brandName;           // empty when brandNumber is 0 or above brandCount
  std::int16_t labelMessage = 10;  // category label: message 10 or 11
  std::uint8_t category = 0;       // byte 31
  std::string categoryName;        // categoryNames(category)
  std::string suffix;              // "a".."z" or empty
  std::string name;                // the stored name, separators kept
};

ModelDetails modelDetails(ModelRecordView record, const BrandTable& brands,
                          const std::vector<std::string>& categoryNames);

// The first line: the brand name; in technician view followed by a space,
// the key in decimal and the suffix letter.
std::string detailsBrandLine(const ModelDetails& details, bool technicianView);

// The whole text for captionLabel: brand line, CR LF, label text and category name
// (no separator between them), CR LF, the name. labelText is the message
// numbered details.labelMessage.
std::string modelDetailsText(const ModelDetails& details, bool technicianView, std::string_view labelText);

}  // namespace tavo
