#!/usr/bin/env bash
# Runs a test program under weston's headless back-end with Qt's Wayland
# platform: run_under_weston.sh PROGRAM [ARGS...]. Its own runtime folder, so no
# compositor or lock of the desktop is touched; weston is stopped at the end.
set -euo pipefail

if ! command -v weston >/dev/null; then
  echo "SKIP: weston is not installed"
  exit 0
fi
runtime=$(mktemp -d)
chmod 700 "$runtime"
log="$runtime/weston.log"
export XDG_RUNTIME_DIR="$runtime"
weston --backend=headless-backend.so --socket=tavo-wayland --idle-time=0 --log="$log" &
weston_pid=$!
cleanup() {
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

for _ in $(seq 100); do
  [[ -S "$runtime/tavo-wayland" ]] && break
  if ! kill -0 "$weston_pid" 2>/dev/null; then
    echo "weston did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ ! -S "$runtime/tavo-wayland" ]]; then
  echo "weston gave no socket within 10 s:" >&2
  cat "$log" >&2
  exit 1
fi

export WAYLAND_DISPLAY=tavo-wayland QT_QPA_PLATFORM=wayland TAVO_EXPECT_PLATFORM=wayland TAVO_AUDIO=none
# The headless compositor has no seat: Qt 6.4's Wayland text input then reaches
# for a keyboard that is not there when a test types. A desktop always has one.
export QT_IM_MODULE=none
# The Wayland client library and Qt's Wayland plugin keep one-time allocations
# past exit; the window's own leaks are checked on the offscreen platform.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset DISPLAY
"$@"
