#!/usr/bin/env bash
# Runs a command as the client of a headless weston of its own, which ends with it: the
# command finds weston through WAYLAND_DISPLAY, with QT_QPA_PLATFORM=wayland and no X display,
# so that no Qt program in it can fall back to X11. Exits 77 (a skip, for ctest) when weston is
# not installed or does not start; otherwise with the command's status.
set -euo pipefail

if ! command -v weston >/dev/null; then
  echo "with-weston: weston is not installed (scripts/install-deps.sh --run installs it)" >&2
  exit 77
fi

# Wayland sockets live in XDG_RUNTIME_DIR, which must be private to the user.
runtime="$(mktemp -d -t formtweak-weston.XXXXXX)"
socket=wayland-formtweak
weston_pid=
stop_weston() {
  if [[ -n "$weston_pid" ]]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap stop_weston EXIT

XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" \
  --no-config --idle-time=0 --width=1280 --height=1024 --log="$runtime/weston.log" &
weston_pid=$!
for _ in $(seq 200); do
  [[ -S "$runtime/$socket" ]] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.05
done
if [[ ! -S "$runtime/$socket" ]]; then
  cat "$runtime/weston.log" >&2 2>/dev/null || true
  echo "with-weston: weston did not start" >&2
  exit 77
fi

# Weston's headless backend has no seat, and Qt's Wayland text input fails on a key typed
# without one: Qt's own input handling takes the keys instead.
status=0
env -u DISPLAY QT_IM_MODULE=none XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  "$@" || status=$?
exit "$status"
