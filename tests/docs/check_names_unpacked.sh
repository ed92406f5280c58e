#!/usr/bin/env bash
# check_names.sh finds the names of an unpacked source tree that sits, untracked,
# inside another git work tree (as a package build unpacks its tarball), and
# still finds a name that is missing there; names under debian/ pass where the
# tree has none (the upstream tarball).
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

# The upstream tarball has no debian/: a README that names its files still passes.
printf 'The `TrialEngine`; the Debian packaging is in `debian/` and `debian/rules`.\n' >"$tree/docs/architecture.md"
if ! out=$(cd "$tree" && bash "$check" . </dev/null); then
  echo "FAIL: names of debian/ fail a tree without it:"
  echo "$out"
  exit 1
fi
echo "an unpacked tree inside another work tree is checked"
