/*
 * Decodes one record into a ModelDetails, from which the caption text is then built without the
 * record or the tables.
 */
#include "database/model_details.h"

namespace tavo {

ModelDetails modelDetails(ModelRecordView record, const BrandTable& brands,
                          const std::vector<std::string>& categoryNames) {
  ModelDetails d;
  d.modelKey = modelKeyOf(record);
  d.brandNumber = modelBrandNumber(record);
  d.brandName = brandNameOf(brands, d.brandNumber);
  d.labelMessage = categoryLabelMessage(record);
  d.category = modelCategory(record);
  // With 10 names, category 10 is past the list and leaves categoryName empty.
  if (d.category < categoryNames.size()) d.categoryName = categoryNames[d.category];
  d.suffix = suffixLetter(record);
  d.name = modelName(record);
  return d;
}

std::string detailsBrandLine(const ModelDetails& details, bool technicianView) {
  std::string line = details.brandName;
  // Key 120 and suffix "b" add " 120b"; with an empty brand name the line starts with that space.
  if (technicianView) line += " " + std::to_string(details.modelKey) + details.suffix;
  return line;
}

std::string modelDetailsText(const ModelDetails& details, bool technicianView, std::string_view labelText) {
  std::string text = detailsBrandLine(details, technicianView);
  text += "\r\n";
  // Any space wanted before the category name must come with labelText.
  text += labelText;
  text += details.categoryName;
  text += "\r\n";
  text += details.name;
  return text;
}

}  // namespace tavo
