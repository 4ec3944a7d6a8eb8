#!/usr/bin/env bash
# Installs the build folder given as the first argument into a temporary prefix, checks that a
# Linux desktop finds the program there, runs the installed executable without a display, and
# checks that the manual page lists exactly the options of --help and the keys of the document
# given as the second argument (docs/keys.md).
set -euo pipefail

build_dir="$1"
keys_document="$2"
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

app_id=io.github.formtweak.formtweak
desktop=share/applications/$app_id.desktop
metainfo=share/metainfo/$app_id.metainfo.xml
manual=share/man/man1/formtweak.1
for file in bin/formtweak "$desktop" "$metainfo" "$manual" \
  share/icons/hicolor/scalable/apps/formtweak.svg \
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
# Software centres find the desktop entry through the metainfo's launchable, by file name.
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$prefix/$metainfo" ||
  fail "$metainfo does not launch $app_id.desktop"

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
# The manual page names every option --help names, and man reads it without a warning.
options="$(grep -E '^ +-' <<<"$help" | sed -E 's/  +[^ -].*//' | grep -oE -- '--?[a-z][a-z-]*')"
[[ -n "$options" ]] || fail "--help names no option: $help"
# The lines of the manual's section named $1, up to the next section.
manual_section() {
  sed -n "/^\\.SH $1\$/,/^\\.SH /p" "$prefix/$manual" | sed '1d;$d'
}
# An option's entry is the tag line after .TP; its text may name options too.
manual_options="$(manual_section OPTIONS | awk 'tag { print } { tag = $0 == ".TP" }' |
  grep -oE -- '(\\-)+[a-z]([a-z]|\\-)*' | sed 's/\\-/-/g')"
[[ "$(sort <<<"$manual_options")" == "$(sort <<<"$options")" ]] ||
  fail "$manual lists the options $(echo $manual_options), --help $(echo $options)"
# The first cells of the key and mouse tables of docs/keys.md, in order, and the keys the
# manual's KEYS section lists.
documented_keys="$(sed -n '/^## Bindings$/,/^## Why/p' "$keys_document" |
  grep -E '^\| ' | grep -vE '^\| (key|held|-+) \|' | cut -d'|' -f2 | sed 's/^ //;s/ $//;s/`//g')"
manual_keys="$(manual_section KEYS | sed -n 's/^\.B //p')"
[[ -n "$documented_keys" && "$manual_keys" == "$documented_keys" ]] ||
  fail "$manual's KEYS are not those of $keys_document: $(diff <(echo "$documented_keys") \
    <(echo "$manual_keys") | tr '\n' ' ')"
[[ "$(grep -F '.TH' "$prefix/$manual")" == *"formtweak $(cut -d' ' -f2 <<<"$version")"* ]] ||
  fail "$manual does not carry the version $version"
man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
  "$prefix/$manual" 2>&1 >/dev/null)" || fail "man cannot read $manual"
[[ -z "$man_warnings" ]] || fail "man warns about $manual: $man_warnings"
status=0
refusal="$(run_installed --no-such-option 2>&1 >/dev/null)" || status=$?
[[ $status == 2 && "$refusal" == *"unknown option '--no-such-option'"* ]] ||
  fail "an unknown option gave status $status and '$refusal'"
echo "install test: passed"
