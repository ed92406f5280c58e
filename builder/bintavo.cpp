#include "builder/bintavo.h"

namespace tavo {

bintavo::bintavo(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)), lineFields(21) {}

std::vector<std::uint8_t> bintavo::creabin(std::string_view, std::int16_t, const std::filesystem::path&,
                                           std::vector<std::uint8_t>&) {
  return {};
}

BuildFailure bintavo::lastFailure() const { return failure_; }

}  // namespace tavo
