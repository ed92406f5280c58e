// Running one image build on a fixture folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/image_builder.h"
#include "builder/image_format.h"
#include "builder/image_layout.h"

namespace tavo::fixture {

struct BuildResult {
  std::vector<std::uint8_t> image;
  BuildFailure failure;
  FeatureBlock feature;  // the feature block after the build
};

// The failure of a build; BuildFailure::none when it gave an image.
BuildFailure failureOf(const Result<std::vector<std::uint8_t>, BuildFailure>& built);

// The image of a build; empty when it failed.
std::vector<std::uint8_t> imageOf(const Result<std::vector<std::uint8_t>, BuildFailure>& built);

BuildResult buildImage(const std::filesystem::path& dir, const CodeSource& source,
                       FeatureBlock feature = defaultFeatureBlock());

// The 16-bit sum of the bytes before the checksum field equals that field
// (high byte first), added up here apart from the builder's own sum.
bool checksumHolds(const std::vector<std::uint8_t>& image);

// A copy of a field's bytes (builder/image_layout.h) of an image, or of a part
// of a key bank within that bank.
std::vector<std::uint8_t> fieldOf(const std::vector<std::uint8_t>& image, imageLayout::Field field);

// The 3-bit selector of a slot (0..47) in bank 1 or 2, from the image's planes.
int selectorAt(const std::vector<std::uint8_t>& image, int bank, int slot);

// The key data byte of a slot (0..41) in bank 1 or 2.
std::uint8_t keyDataAt(const std::vector<std::uint8_t>& image, int bank, int slot);

// The four key type bits of a slot (0..41), as "0"/"1" characters.
std::string keyTypeAt(const std::vector<std::uint8_t>& image, int slot);

}  // namespace tavo::fixture
