#!/usr/bin/env bash
# check_names.sh finds the names of an unpacked source tree that sits, untracked,
# inside another git work tree (as a package build unpacks its tarball), and
# still finds a name that is missing there.
#   check_names_unpacked.sh CHECK_NAMES_SCRIPT
set -euo pipefail
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
git init -q "$scratch/outer"
tree=$scratch/outer/build-package/tavo-setup-1
mkdir -p "$tree/docs" "$tree/core"
printf 'struct TrialEngine {};\n' >"$tree/core/trial_engine.h"
printf 'The `TrialEngine` of `core/trial_engine.h`.\n' >"$tree/docs/architecture.md"

if ! out=$(cd "$tree" && bash "$check" . </dev/null); then
  echo "FAIL: an unpacked tree inside another work tree is not checked:"
  echo "$out"
  exit 1
fi
printf 'The `TrialEngine` and the `LostEngine`.\n' >"$tree/docs/architecture.md"
if out=$(cd "$tree" && bash "$check" . </dev/null); then
  echo "FAIL: a missing name passes: $out"
  exit 1
fi
grep -q 'LostEngine' <<<"$out" || { echo "FAIL: the missing name is not named: $out"; exit 1; }
echo "an unpacked tree inside another work tree is checked"
