#!/usr/bin/env bash
# Runs tavo on three databases (the sample one and two that tavo-makedb makes
# with other seeds) and holds the bytes of every output against the sums kept in
# outputs.txt: standard output, the files written and the exit status of each
# line's commands. Standard error is left out, so that a reworded message does
# not count; what reaches the remote does.
#
#   check_outputs.sh TAVO MAKEDB SAMPLE_DIR OUTPUTS [--update]
#
# outputs.txt holds one line per check: SHA256<TAB>DATABASE<TAB>COMMANDS, where
# COMMANDS run in bash inside a copy of DATABASE (sample, seed7 or seed31) with
# tavo on the path. --update writes the sums anew for the same commands.
set -u -o pipefail

if (($# < 4)); then
  echo "usage: check_outputs.sh TAVO MAKEDB SAMPLE_DIR OUTPUTS [--update]" >&2
  exit 2
fi
tavo=$(realpath "$1") makedb=$(realpath "$2") sample=$(realpath "$3") outputs=$4
update=0
[[ ${5:-} == --update ]] && update=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Private runtime and home folders: the simulated interface takes its lock in
# the runtime folder.
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
export TAVO_AUDIO=none TAVO_INTERFACE=simulated LC_ALL=C
unset TAVO_DATA_DIR XDG_DATA_HOME XDG_DATA_DIRS
mkdir "$work/bin"
ln -s "$tavo" "$work/bin/tavo"
export PATH="$work/bin:$PATH"

mkdir "$work/db"
cp -r "$sample" "$work/db/sample"
"$makedb" --seed 7 "$work/db/seed7" >/dev/null || exit 1
"$makedb" --seed 31 "$work/db/seed31" >/dev/null || exit 1
# What each database's code sets and code files are meant to do: the checks
# take their code numbers from it.
"$makedb" --sample --plan "$work/plan" >"$work/db/sample/plan.txt" || exit 1
"$makedb" --seed 7 --plan "$work/plan" >"$work/db/seed7/plan.txt" || exit 1
"$makedb" --seed 31 --plan "$work/plan" >"$work/db/seed31/plan.txt" || exit 1

# The sum of one check: what its commands print and their exit status.
run_check() {
  local db=$1 commands=$2
  (
    cd "$work/db/$db" || exit 1
    bash -c "$commands" 2>/dev/null
    echo "exit $?"
  ) | sha256sum | cut -d' ' -f1
}

failed=0 count=0
new=$work/outputs.new
while IFS= read -r line; do
  if [[ -z $line || $line == \#* ]]; then
    echo "$line" >>"$new"
    continue
  fi
  IFS=$'\t' read -r sum db commands <<<"$line"
  got=$(run_check "$db" "$commands")
  count=$((count + 1))
  printf '%s\t%s\t%s\n' "$got" "$db" "$commands" >>"$new"
  if ((!update)) && [[ $got != "$sum" ]]; then
    echo "differs: [$db] $commands" >&2
    failed=1
  fi
done <"$outputs"

if ((update)); then
  cp "$new" "$outputs"
  echo "wrote $count sums into $outputs"
  exit 0
fi
((failed)) && exit 1
echo "$count checks: every output as before"
