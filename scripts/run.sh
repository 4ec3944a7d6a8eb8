#!/usr/bin/env bash
# Builds formtweak and starts it. Arguments are passed on to the program.
#
# Where it shows up:
#   - on your desktop when DISPLAY or WAYLAND_DISPLAY is set;
#   - otherwise on a virtual display served by VNC on 127.0.0.1 only
#     (port FORMTWEAK_VNC_PORT, default 5900; size FORMTWEAK_VNC_GEOMETRY, default 1280x1024);
#   - with FORMTWEAK_XVFB=1, under xvfb-run: nothing to look at, for unattended runs.
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

bash scripts/install-deps.sh --run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target formtweak -j "$(nproc)"

program="$repo_root/build/formtweak"

if [[ "${FORMTWEAK_XVFB:-0}" == 1 ]]; then
  exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$program" "$@"
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program" "$@"
fi

# No desktop: start Xvnc, an X server that is its own VNC server, listening on loopback only.
vnc_port="${FORMTWEAK_VNC_PORT:-5900}"
vnc_geometry="${FORMTWEAK_VNC_GEOMETRY:-1280x1024}"

free_display_number() {
  local number
  for number in $(seq 50 99); do
    if [[ ! -e "/tmp/.X${number}-lock" && ! -e "/tmp/.X11-unix/X${number}" ]]; then
      echo "$number"
      return
    fi
  done
  echo "run: no free X display number between :50 and :99" >&2
  exit 1
}

display_number="$(free_display_number)"
xvnc_log="$(mktemp -t formtweak-xvnc.XXXXXX.log)"
Xvnc ":$display_number" -geometry "$vnc_geometry" -depth 24 -rfbport "$vnc_port" -localhost \
  -SecurityTypes None -AlwaysShared >"$xvnc_log" 2>&1 &
xvnc_pid=$!
stop_xvnc() {
  kill "$xvnc_pid" 2>/dev/null && wait "$xvnc_pid" 2>/dev/null
  rm -f "$xvnc_log"
}
trap stop_xvnc EXIT

for _ in $(seq 100); do
  [[ -S "/tmp/.X11-unix/X$display_number" ]] && break
  if ! kill -0 "$xvnc_pid" 2>/dev/null; then
    echo "run: the VNC server did not start (is port $vnc_port in use? set FORMTWEAK_VNC_PORT):" >&2
    cat "$xvnc_log" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ ! -S "/tmp/.X11-unix/X$display_number" ]]; then
  echo "run: the VNC server did not open display :$display_number:" >&2
  cat "$xvnc_log" >&2
  exit 1
fi

echo "No display found: formtweak is running on a VNC server at 127.0.0.1:$vnc_port."
echo "Connect a VNC viewer to localhost:$vnc_port; from another machine, tunnel first:"
echo "  ssh -L $vnc_port:127.0.0.1:$vnc_port ${HOSTNAME:-this-machine}   then a viewer on localhost:$vnc_port"
echo "Quit formtweak or press Ctrl+C here to stop it and the VNC server."
DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb "$program" "$@" &
program_pid=$!
# A stop signal ends the program too, and the EXIT trap then ends the VNC server: neither is
# left running behind this script.
trap 'kill "$program_pid" 2>/dev/null' INT TERM HUP
status=0
wait "$program_pid" || status=$?
if kill -0 "$program_pid" 2>/dev/null; then
  wait "$program_pid" || true
fi
exit "$status"
