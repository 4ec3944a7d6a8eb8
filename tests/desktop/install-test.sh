#!/usr/bin/env bash
# Installs the build folder given as the argument into a temporary prefix, checks that a Linux
# desktop finds the program there, and runs the installed executable without a display.
set -euo pipefail

build_dir="$1"
fail() {
  echo "install test: $*" >&2
  exit 1
}
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
done

prefix="$(mktemp -d -t formtweak-install.XXXXXX)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

desktop=share/applications/formtweak.desktop
metainfo=share/metainfo/io.github.formtweak.formtweak.metainfo.xml
for file in bin/formtweak "$desktop" "$metainfo" share/icons/hicolor/scalable/apps/formtweak.svg \
  share/icons/hicolor/48x48/apps/formtweak.png share/icons/hicolor/128x128/apps/formtweak.png \
  share/doc/formtweak/README.md share/doc/formtweak/LICENSE share/formtweak/installed; do
  [[ -f "$prefix/$file" ]] || fail "$file is not installed"
done
[[ -x "$prefix/bin/formtweak" ]] || fail "bin/formtweak is not executable"

# Each PNG is the size its folder names (width and height stand at bytes 16 to 23).
for size in 48 128; do
  read -r -a header < <(od -An -tu1 -j16 -N8 \
    "$prefix/share/icons/hicolor/${size}x${size}/apps/formtweak.png")
  width=$(((header[2] << 8) + header[3]))
  height=$(((header[6] << 8) + header[7]))
  [[ "$width x $height" == "$size x $size" ]] ||
    fail "the ${size}x${size} icon is $width x $height"
done

desktop-file-validate "$prefix/$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$prefix/$metainfo" || fail "appstreamcli rejects $metainfo"

# No display: --version and --help must answer without one, an unknown option is refused.
run_installed() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$prefix/config" \
    "$prefix/bin/formtweak" "$@"
}
version="$(run_installed --version)" || fail "--version failed"
[[ "$version" =~ ^formtweak\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
help="$(run_installed --help)" || fail "--help failed"
# Installed, the program keeps its files in the settings folder, though it may write beside its
# executable (here, and as root anywhere).
[[ -w "$prefix/bin" ]] || fail "the test needs a writable $prefix/bin"
[[ "$help" == *"$prefix/config/formtweak/ComStyle.cs"* &&
  "$help" == *"$prefix/config/formtweak/LanguageJ.ini"* ]] ||
  fail "--help does not name the files in the settings folder: $help"
status=0
refusal="$(run_installed --no-such-option 2>&1 >/dev/null)" || status=$?
[[ $status == 2 && "$refusal" == *"unknown option '--no-such-option'"* ]] ||
  fail "an unknown option gave status $status and '$refusal'"
echo "install test: passed"
