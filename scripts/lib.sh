# Shared by scripts/run and scripts/test: install what is missing, then build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

PACKAGES=(
  build-essential cmake pkgconf
  qt6-base-dev libhidapi-dev libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm clang-format-14
  xvfb xauth fontconfig fonts-liberation
  qt6-wayland weston qt6-gtk-platformtheme gnome-themes-extra
  desktop-file-utils appstream
  ccache
  po4a man-db rpm
  bash-completion
)

# What runs a command as root: nothing for root, else sudo.
SUDO=()
if [[ $(id -u) -ne 0 ]]; then
  SUDO=(sudo)
fi

# True when the Debian package $1 is installed.
installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! installed "$p"; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  "${SUDO[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Fails, naming each file, when a C++ source is not formatted by .clang-format.
check_format() {
  local files=() unformatted=()
  if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git -C "$ROOT" ls-files '*.cpp' '*.h')
  else
    mapfile -t files < <(cd "$ROOT" && find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
  fi
  for f in "${files[@]}"; do
    if ! clang-format-14 --dry-run -Werror "$ROOT/$f" >/dev/null 2>&1; then
      unformatted+=("$f")
    fi
  done
  if ((${#unformatted[@]})); then
    printf 'Not formatted: %s\n' "${unformatted[@]}" >&2
    echo "Format them with: git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i" >&2
    return 1
  fi
  echo "Every C++ source is formatted."
}

# ccache, keyed on paths relative to the checkout, lets several work trees share
# one cache of compiled objects.
export CCACHE_BASEDIR="$ROOT"
LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

configure() {
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" >/dev/null
}

build_all() {
  configure
  cmake --build "$BUILD" -j "$(nproc)"
}

# Builds only the given targets (and what they link).
build_targets() {
  configure
  cmake --build "$BUILD" -j "$(nproc)" --target "$@"
}

# The whole suite once more in a clang build with the address and
# undefined-behaviour sanitizers; any report fails the test that made it.
sanitizer_suite() {
  local dir="$ROOT/build-asan"
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$dir" "${LAUNCHER[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DTAVO_SANITIZE=ON -DTAVO_BENCH=OFF >/dev/null
  cmake --build "$dir" -j "$(nproc)"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0" \
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 600
}

# Builds every fuzz target with clang and runs each for the given seconds on
# its seed corpus fuzz/corpus/<target>/ (new inputs go to a scratch folder, the
# committed corpus is left as it is). A crash, leak, time-out or sanitizer
# report fails; the offending input is kept in build-fuzz/findings/.
fuzz_all() {
  local seconds="$1" dir="$ROOT/build-fuzz"
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVO_FUZZ=ON \
    -DTAVO_GUI=OFF -DTAVO_TESTS=OFF -DTAVO_BENCH=OFF >/dev/null
  local targets=()
  for corpus in "$ROOT"/fuzz/corpus/*/; do
    targets+=("$(basename "$corpus")")
  done
  cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
  mkdir -p "$dir/findings"
  local failed=() pids=() names=()
  for t in "${targets[@]}"; do
    local scratch="$dir/scratch/$t"
    rm -rf "$scratch" && mkdir -p "$scratch"
    # One target a core: the runs go two at a time on a two-core machine.
    while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
    (cd "$dir/findings" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/$t-" "$scratch" "$ROOT/fuzz/corpus/$t" >"$dir/findings/$t.log" 2>&1) &
    pids+=($!)
    names+=("$t")
  done
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      failed+=("${names[$i]}")
      tail -n 60 "$dir/findings/${names[$i]}.log" >&2
    fi
    grep -h "stat::number_of_executed_units" "$dir/findings/${names[$i]}.log" | sed "s/^/${names[$i]}: /" || true
  done
  if ((${#failed[@]})); then
    echo "Fuzz targets that failed: ${failed[*]}" >&2
    return 1
  fi
  echo "Every fuzz target ran ${seconds} s without a finding."
}
