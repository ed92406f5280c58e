#include "trial/code_set_trial.h"

#include <utility>

namespace tavo {

ImageBuild buildingWith(const ImageBuilder& builder) {
  return [&builder](const CodeSource& source, FeatureBlock& featureBlock) {
    return builder.build(source, featureBlock);
  };
}

ReplacedCheck folderReplaced(std::filesystem::path dir, DatabaseIdentity before) {
  return [dir = std::move(dir), before = std::move(before)] {
    return replacedSince(before, identifyDatabase(dir));
  };
}

CodeSetTrial::CodeSetTrial(std::vector<BrandCodeSet> order, ImageBuild build, FeatureBlock featureBlock,
                           ReplacedCheck replaced)
    : order_(std::move(order)),
      build_(std::move(build)),
      featureBlock_(std::move(featureBlock)),
      replaced_(std::move(replaced)) {}

TrialState CodeSetTrial::start(std::size_t place) { return advance(place); }

TrialState CodeSetTrial::next() {
  if (state_ != TrialState::ready) return state_;
  return advance(place_ + 1);
}

TrialState CodeSetTrial::advance(std::size_t from) {
  attempt_.reset();
  skipped_.clear();
  for (place_ = from; place_ < order_.size(); ++place_) {
    // Between two code sets: a choice of one database is never built from another.
    if (replaced_ && replaced_()) return state_ = TrialState::databaseReplaced;
    FeatureBlock featureBlock = featureBlock_;
    auto built = build_(codeSourceOf(order_[place_].codeNumber), featureBlock);
    if (built) {
      attempt_ = TrialAttempt{place_, std::move(built).value(), std::move(featureBlock)};
      return state_ = TrialState::ready;
    }
    // Not the code set's fault: every one after it would fail the same way.
    if (isMissingDataFile(built.error())) {
      failure_ = built.error();
      return state_ = TrialState::dataFileMissing;
    }
    skipped_.push_back({place_, built.error()});
  }
  place_ = order_.size();
  return state_ = TrialState::finished;
}

}  // namespace tavo
