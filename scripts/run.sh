#!/usr/bin/env bash
# Builds formtweak and starts it. Arguments are passed on to the program.
#
# Where it shows up:
#   - on your desktop when DISPLAY or WAYLAND_DISPLAY is set;
#   - otherwise on a virtual display with a window manager, served by VNC on 127.0.0.1 only
#     (port FORMTWEAK_VNC_PORT, default 5900; size FORMTWEAK_VNC_GEOMETRY, default 1280x1024),
#     behind a password kept in FORMTWEAK_VNC_PASSWORD_FILE (by default
#     ~/.config/formtweak/vnc-password, made on the first run);
#   - with FORMTWEAK_XVFB=1, under xvfb-run: nothing to look at, for unattended runs.
# FORMTWEAK_PROGRAM names an executable to start instead of building one (an installed
# /usr/bin/formtweak, say).
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

bash scripts/install-deps.sh --run
if [[ -n "${FORMTWEAK_PROGRAM:-}" ]]; then
  program="$FORMTWEAK_PROGRAM"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFORMTWEAK_CCACHE=ON
  cmake --build build --target formtweak -j "$(nproc)"
  program="$repo_root/build/formtweak"
fi

if [[ "${FORMTWEAK_XVFB:-0}" == 1 ]]; then
  exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$program" "$@"
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program" "$@"
fi

# No desktop: start Xvnc, an X server that is its own VNC server, listening on loopback only,
# with openbox in it so that windows have title bars and close boxes.
vnc_port="${FORMTWEAK_VNC_PORT:-5900}"
vnc_geometry="${FORMTWEAK_VNC_GEOMETRY:-1280x1024}"

fail() {
  echo "run: $*" >&2
  exit 1
}

# The password and the file that keeps it, from the program, which makes the file on the first
# run and refuses one, or a folder on the way to it, that another user could have planted,
# swapped or read, by the same checks as its own files (formtweak --help).
password_answer="$("$program" --vnc-password)" || exit 1
password="${password_answer%%$'\n'*}"
password_file="${password_answer#*$'\n'}"

free_display_number() {
  local number
  for number in $(seq 50 99); do
    if [[ ! -e "/tmp/.X${number}-lock" && ! -e "/tmp/.X11-unix/X${number}" ]]; then
      echo "$number"
      return
    fi
  done
  fail "no free X display number between :50 and :99"
}

display_number="$(free_display_number)"
display=":$display_number"
# The session's files (logs, the server's password and X authority), readable by this user only.
session="$(mktemp -d -t formtweak-vnc.XXXXXX)"
pids=()
# The program first, so that it never sees its display vanish; then the window manager; then
# the server.
stop_session() {
  local index
  for ((index = ${#pids[@]} - 1; index >= 0; index--)); do
    kill "${pids[index]}" 2>/dev/null || true
    wait "${pids[index]}" 2>/dev/null || true
  done
  rm -rf "$session"
}
trap stop_session EXIT
# Ctrl+C, or a request to stop, ends the session quietly as a wanted end.
trap 'exit 0' INT TERM HUP

# The server, the window manager and the program run in sessions of their own, so that Ctrl+C
# in the terminal reaches this script alone, which ends them in order.
printf '%s\n' "$password" | vncpasswd -f >"$session/vnc-passwd"
export XAUTHORITY="$session/Xauthority"
: >"$XAUTHORITY"
xauth -q add "$display" . "$(mcookie)"
setsid Xvnc "$display" -auth "$XAUTHORITY" -geometry "$vnc_geometry" -depth 24 \
  -rfbport "$vnc_port" -localhost -SecurityTypes VncAuth -rfbauth "$session/vnc-passwd" \
  -AlwaysShared -desktop formtweak >"$session/xvnc.log" 2>&1 &
pids+=($!)

for _ in $(seq 100); do
  [[ -S "/tmp/.X11-unix/X$display_number" ]] && break
  if ! kill -0 "${pids[0]}" 2>/dev/null; then
    cat "$session/xvnc.log" >&2
    fail "the VNC server did not start (is port $vnc_port in use? set FORMTWEAK_VNC_PORT)"
  fi
  sleep 0.1
done
if [[ ! -S "/tmp/.X11-unix/X$display_number" ]]; then
  cat "$session/xvnc.log" >&2
  fail "the VNC server did not open display $display"
fi
export DISPLAY="$display"
# Without a login session there is no runtime folder, and Qt would warn at every start.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$session}"
# Openbox with the project's configuration, which leaves the program's keys and mouse modifiers
# to it.
setsid openbox --sm-disable --config-file "$repo_root/scripts/openbox-rc.xml" \
  >"$session/openbox.log" 2>&1 &
pids+=($!)
# A window mapped while the window manager starts may stay without a frame: wait until it
# announces itself on the root window.
for _ in $(seq 100); do
  [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]] && break
  sleep 0.1
done

echo "No display found: formtweak is running on a VNC server at 127.0.0.1:$vnc_port."
echo "The VNC password is $password (kept in $password_file)."
echo "Connect a VNC viewer to localhost:$vnc_port; from another machine, tunnel first:"
echo "  ssh -L $vnc_port:127.0.0.1:$vnc_port ${HOSTNAME:-this-machine}   then a viewer on localhost:$vnc_port"
echo "Other programs join the display with DISPLAY=$display XAUTHORITY=$XAUTHORITY."
echo "Close Form1, or press Ctrl+C here, to stop formtweak, its window manager and the VNC server."
QT_QPA_PLATFORM=xcb setsid "$program" "$@" &
pids+=($!)
status=0
wait "${pids[2]}" || status=$?
exit "$status"
