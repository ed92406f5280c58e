// Trying a brand's code sets one after another for a model that is not
// listed: the order, the code sets passed over because they give no image
// (each with its reason), the one tried now with its image, next, again and
// the end. Each code set is built once; the window and tavo try drive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "builder/code_source.h"
#include "builder/image_builder.h"
#include "builder/image_format.h"
#include "core/result.h"
#include "database/brand_code_sets.h"
#include "database/database_identity.h"

namespace tavo {

// Builds the image of a code source from a feature block, which it may change.
using ImageBuild =
    std::function<Result<std::vector<std::uint8_t>, BuildFailure>(const CodeSource&, FeatureBlock&)>;

// ImageBuilder::build of builder, which must outlive the trial.
ImageBuild buildingWith(const ImageBuilder& builder);

// True when the database the code sets were read from has been replaced since.
using ReplacedCheck = std::function<bool()>;

// The check for the folder dir, whose identity before was taken before the
// code sets were read.
ReplacedCheck folderReplaced(std::filesystem::path dir, DatabaseIdentity before);

// A code set passed over: it gives no image.
struct SkippedCodeSet {
  std::size_t place = 0;  // in the order, from 0
  BuildFailure reason = BuildFailure::none;
};

// The code set tried now, built.
struct TrialAttempt {
  std::size_t place = 0;            // in the order, from 0
  std::vector<std::uint8_t> image;  // the 448 bytes
  FeatureBlock featureBlock;        // as the build left it
};

enum class TrialState {
  ready,             // attempt() is the code set to transfer
  finished,          // no code set is left
  databaseReplaced,  // the database changed after the code sets were read
  dataFileMissing,   // a data file every build needs is missing or unreadable: failure()
};

class CodeSetTrial {
 public:
  // order: the brand's code sets, most used first (brandCodeSets). Each is
  // built from a copy of featureBlock. replaced, when given, is asked before
  // every build.
  CodeSetTrial(std::vector<BrandCodeSet> order, ImageBuild build, FeatureBlock featureBlock,
               ReplacedCheck replaced = {});

  // Begins at place (from 0): that code set, or the first after it that builds.
  TrialState start(std::size_t place = 0);
  // The code set tried did not work: on to the next one that builds. Only
  // while ready; any other state stays.
  TrialState next();
  // The same code set once more: its image as built before, nothing read.
  TrialState again() const { return state_; }

  TrialState state() const { return state_; }
  const std::vector<BrandCodeSet>& order() const { return order_; }
  // Only while ready.
  const TrialAttempt& attempt() const { return *attempt_; }
  const BrandCodeSet& attemptedCodeSet() const { return order_[attempt_->place]; }
  // The code sets passed over on the way from the last start or next, in order.
  const std::vector<SkippedCodeSet>& skipped() const { return skipped_; }
  // Only while dataFileMissing: which file (dataFileOf).
  BuildFailure failure() const { return failure_; }
  // Where the trial stands: the code set tried, the one whose build found a
  // data file missing, the one a replaced database stopped before; the size
  // of the order at the end.
  std::size_t place() const { return place_; }

 private:
  TrialState advance(std::size_t from);

  std::vector<BrandCodeSet> order_;
  ImageBuild build_;
  FeatureBlock featureBlock_;
  ReplacedCheck replaced_;
  TrialState state_ = TrialState::finished;
  std::size_t place_ = 0;
  std::optional<TrialAttempt> attempt_;
  std::vector<SkippedCodeSet> skipped_;
  BuildFailure failure_ = BuildFailure::none;
};

}  // namespace tavo
