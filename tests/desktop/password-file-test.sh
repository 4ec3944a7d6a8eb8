#!/usr/bin/env bash
# Runs scripts/run.sh (the first argument) with the program (the second) as "nobody" against VNC
# password files and settings folders that another user (root) made or could change, and checks
# that each is refused, with a message naming the path and the reason, before anything is
# written or started. Both are copied first into a folder "nobody" can reach: the checkout may
# lie in a home folder that only its owner may enter.
set -euo pipefail

source_root="$(cd "$(dirname "$1")/.." && pwd)"
program="$2"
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
# What nobody runs: run.sh, the script it calls first, and the program.
install -d -m 0755 "$top/checkout/scripts"
install -m 0755 "$source_root/scripts/run.sh" "$source_root/scripts/install-deps.sh" \
  "$top/checkout/scripts/"
install -m 0755 "$program" "$top/checkout/formtweak"

# Runs run.sh as nobody with its settings in $top/home/config; prints what it said on error.
run_as_nobody() {
  env -i PATH="$PATH" HOME="$top/home" XDG_CONFIG_HOME="$top/home/config" \
    FORMTWEAK_PROGRAM="$top/checkout/formtweak" "$@" \
    setpriv --reuid="$nobody" --regid="$nobody" --clear-groups \
    bash "$top/checkout/scripts/run.sh" 2>&1 >/dev/null
}

# Each case lays out $top/home afresh, then names the reason run.sh must give.
lay_out_home() {
  rm -rf "$top/home" "$top/theirs" "$top/sticky"
  install -d -o "$nobody" -g "$nobody" -m 0700 "$top/home" "$top/home/config"
}
settings="$top/home/config/formtweak"
password="$settings/vnc-password"

# check_refusal WHY PATH REASON [VARIABLE=VALUE...]: the variables are run.sh's environment.
check_refusal() {
  local why="$1" path="$2" reason="$3" status=0 said
  said="$(run_as_nobody "${@:4}")" || status=$?
  [[ $status != 0 ]] || fail "$why: run.sh went on"
  [[ "$said" == "formtweak: refusing the VNC password file $path: $reason" ]] ||
    fail "$why: run.sh said '$said'"
}

lay_out_home
install -d -o root -g root -m 0755 "$top/theirs"
install -m 0644 /dev/null "$top/theirs/vnc-password"
printf 'evilpass\n' >"$top/theirs/vnc-password"
ln -s "$top/theirs" "$settings"
check_refusal "a settings folder linked by another user" "$password" \
  "Unable to use $settings: it is a symbolic link made by another user (uid 0)"

lay_out_home
install -d -o "$nobody" -g "$nobody" -m 0777 "$settings"
check_refusal "a settings folder others may write" "$password" \
  "Unable to use $settings: it may be written by other users (mode 0777)"
[[ ! -e "$password" ]] || fail "a password was made in a folder others may write"

lay_out_home
install -d -o root -g root -m 0755 "$settings"
check_refusal "a settings folder of another user's" "$password" \
  "Unable to use $settings: it belongs to another user (uid 0)"

lay_out_home
install -d -o "$nobody" -g "$nobody" -m 0700 "$settings"
printf 'evilpass\n' >"$password"
check_refusal "a password file of another user's" "$password" \
  "Unable to use $password: it belongs to another user (uid 0)"

lay_out_home
install -d -o "$nobody" -g "$nobody" -m 0700 "$settings"
install -o "$nobody" -g "$nobody" -m 0600 /dev/null "$top/home/own-password"
printf 'ownpass1\n' >"$top/home/own-password"
ln -s "$top/home/own-password" "$password"
check_refusal "a password file linked by another user" "$password" \
  "Unable to use $password: it is a symbolic link made by another user (uid 0)"

lay_out_home
install -d -o "$nobody" -g "$nobody" -m 0700 "$settings"
install -o "$nobody" -g "$nobody" -m 0644 /dev/null "$password"
printf 'readable\n' >"$password"
check_refusal "a password file others may read" "$password" \
  "Unable to use $password: other users may read or write it (mode 0644); chmod 600 it"

lay_out_home
install -d -o root -g root -m 1777 "$top/sticky"
ln -s "$top/theirs-password" "$top/sticky/vnc-password"
check_refusal "a link another user made in a sticky folder, as the file named" \
  "$top/sticky/vnc-password" \
  "Unable to use $top/sticky/vnc-password: it is a symbolic link made by another user (uid 0)" \
  FORMTWEAK_VNC_PASSWORD_FILE="$top/sticky/vnc-password"
[[ ! -e "$top/theirs-password" ]] || fail "a password was written through another user's link"

echo "password file test: passed"
