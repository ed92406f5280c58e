// The models of the brand that match the typed text, and "My model is not listed".
#pragma once

#include "shell/screens/screen.h"

#include <optional>

namespace tavo {

class ModelListScreen : public Screen {
 public:
  explicit ModelListScreen(SetupWindow& window);
  StepEvent open() override;

 private:
  std::optional<StepEvent> runSearch();
  void searchModels();
  void showSearchCaption();
  void onModelSelected();
  void onModelNotListed();
};

}  // namespace tavo
