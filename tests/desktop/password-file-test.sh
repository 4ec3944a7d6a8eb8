#!/usr/bin/env bash
# Runs scripts/run.sh (given as the argument) as "nobody" against VNC password files and settings
# folders that another user (root) made or could change, and checks that each is refused, with
# a message naming the path and the reason, before anything is written or started.
set -euo pipefail

run_script="$1"
fail() {
  echo "password file test: $*" >&2
  exit 1
}
if ((EUID != 0)); then
  echo "password file test: skipped (only root can make files of another user)"
  exit 77
fi

nobody=65534
top="$(mktemp -d -t formtweak-password.XXXXXX)"
trap 'rm -rf "$top"' EXIT
chown "$nobody:$nobody" "$top"

# Runs run.sh as nobody with its settings in $top/home/config; prints what it said on error.
run_as_nobody() {
  env -i PATH="$PATH" HOME="$top/home" XDG_CONFIG_HOME="$top/home/config" \
    FORMTWEAK_PROGRAM=/bin/false "$@" \
    setpriv --reuid="$nobody" --regid="$nobody" --clear-groups \
    bash "$run_script" 2>&1 >/dev/null
}

# Each case lays out $top/home afresh, then names the reason run.sh must give.
lay_out_home() {
  rm -rf "$top/home" "$top/theirs"
  install -d -o "$nobody" -g "$nobody" -m 0700 "$top/home" "$top/home/config"
}
settings="$top/home/config/formtweak"
password="$settings/vnc-password"

check_refusal() {
  local why="$1" path="$2" reason="$3" status=0 said
  said="$(run_as_nobody)" || status=$?
  [[ $status != 0 ]] || fail "$why: run.sh went on"
  [[ "$said" == *"refusing the VNC password file $path"*"$reason"* ]] ||
    fail "$why: run.sh said '$said'"
}

lay_out_home
install -d -o root -g root -m 0755 "$top/theirs"
install -m 0644 /dev/null "$top/theirs/vnc-password"
printf 'evilpass\n' >"$top/theirs/vnc-password"
ln -s "$top/theirs" "$settings"
check_refusal "a settings folder linked by another user" "$password" \
  "$settings is a symbolic link made by another user (uid 0)"

lay_out_home
install -d -o "$nobody" -g "$nobody" -m 0777 "$settings"
check_refusal "a settings folder others may write" "$password" \
  "$settings may be written by other users (mode 777)"
[[ ! -e "$password" ]] || fail "a password was made in a folder others may write"

lay_out_home
install -d -o root -g root -m 0755 "$settings"
check_refusal "a settings folder of another user's" "$password" \
  "$settings belongs to another user (uid 0)"

lay_out_home
install -d -o "$nobody" -g "$nobody" -m 0700 "$settings"
printf 'evilpass\n' >"$password"
check_refusal "a password file of another user's" "$password" \
  "it belongs to another user (uid 0)"

lay_out_home
install -d -o "$nobody" -g "$nobody" -m 0700 "$settings"
install -o "$nobody" -g "$nobody" -m 0644 /dev/null "$password"
printf 'readable\n' >"$password"
check_refusal "a password file others may read" "$password" "other users may read or write it"

echo "password file test: passed"
