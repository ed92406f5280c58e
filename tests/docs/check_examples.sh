#!/usr/bin/env bash
# Runs every example command of README.md and of tavo(1) (EXAMPLES) in the
# order they stand, in one scratch folder, on the sample database, with the
# simulated interface and silent sound; any example that ends with a non-zero
# status fails. The maker's CD of the examples is the sample database here, and
# every command reads "y" (the appliance answers) unless it has its own input.
# tavo doctor reports on the machine: it may find a problem (exit 1, e.g. no
# sound card) but must print its summary. The sound check finds no microphone
# while the sound is silent (exit 9) and must say so.
#   check_examples.sh SOURCE_DIR BIN_DIR
set -uo pipefail
source_dir=$1 bin_dir=$2
sample=$source_dir/data
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The commands of the ```sh blocks of README.md that call tavo.
readme_examples() {
  awk '/^```sh/ { block = 1; next } /^```/ { block = 0 } block' "$source_dir/README.md"
}

# The lines between .nf and .fi of the EXAMPLES section, roff escapes undone.
man_examples() {
  awk '/^\.SH EXAMPLES/ { on = 1; next } /^\.SH/ { on = 0 } on && /^\.nf/ { block = 1; next }
       on && /^\.fi/ { block = 0 } on && block && !/^\./' "$source_dir/docs/man/tavo.1.in" |
    sed -e 's/\\-/-/g' -e 's/\\\\/\\/g'
}

examples() {
  { readme_examples; man_examples; } |
    sed -e 's/[[:space:]]\{2,\}#.*$//' |
    grep -E '(^|[|&;] *)tavo ' |
    sed -e "s|/media/cdrom|$sample|g"
}

# Folders of its own: the install of the examples goes into this home, the
# simulated interface's lock into this runtime folder.
mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/work"
chmod 700 "$scratch/runtime"
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share XDG_RUNTIME_DIR=$scratch/runtime
export PATH="$bin_dir:$PATH"
export TAVO_DATA_DIR=$sample TAVO_AUDIO=none TAVO_INTERFACE=simulated
cd "$scratch/work" || exit 2
count=0
failures=0
while IFS= read -r example; do
  count=$((count + 1))
  status=0
  out=$(timeout 120 bash -o pipefail -c "$example" <<<"y" 2>&1) || status=$?
  if [[ $example == "tavo doctor" && $status -eq 1 && $out == *$'\nsummary\t'* ]]; then
    status=0
  fi
  # With the sound silent the sound check has no microphone: it says so and ends with 9.
  if [[ $example == "tavo sound "* && ($example == *--check* || $example == *--test*) && $status -eq 9 &&
        $out == *"no microphone"* ]]; then
    status=0
  fi
  if ((status != 0)); then
    echo "FAIL ($status): $example"
    printf '%s\n' "$out" | tail -5 | sed 's/^/    /'
    failures=$((failures + 1))
  fi
done < <(examples)

if ((count == 0)); then
  echo "no example found"
  exit 1
fi
if ((failures)); then
  echo "$failures of $count examples failed"
  exit 1
fi
echo "all $count examples ran"
