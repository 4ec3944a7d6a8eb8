#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing formtweak need, skipping those
# already installed. With --run it also installs what scripts/run.sh needs to show the program on
# a machine without a desktop (scripts/test.sh asks for it too: a test runs run.sh). With
# --package it installs only what scripts/build-package.sh needs: the packaging tools and the
# build dependencies that debian/control names, nothing of the tests. With --reference it also
# installs what scripts/ini-reference-diff.sh needs to run the Windows INI functions.
set -euo pipefail

build_packages=(
  cmake g++ make ccache pkg-config clang-format clang-tidy
  # scripts/fuzz.sh: clang and its runtime libraries, libFuzzer and the sanitizers among them.
  clang libclang-rt-14-dev
  qt6-base-dev libxkbcommon-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-liberation2
  # Checks of the installed files (man reads the manual page) and of the VNC session.
  desktop-file-utils appstream man-db python3 x11-utils wmctrl openssl
  # The accessibility test: the AT-SPI bus and registry with their Python client, on a session
  # bus of its own and a virtual display.
  at-spi2-core python3-pyatspi dbus-daemon dbus-bin xvfb xauth
)
# Xvnc is a virtual X display that is also a VNC server, vncpasswd makes its password file,
# openbox frames the windows there and xprop tells when it is ready; xvfb-run serves
# FORMTWEAK_XVFB=1; the test of run.sh types and clicks in the session with xdotool.
# qt6-wayland runs the program natively on a Wayland desktop; the Wayland test runs it in a
# headless weston.
run_packages=(tigervnc-standalone-server tigervnc-tools openbox x11-utils xvfb xauth xdotool
  qt6-wayland weston)
# dpkg-buildpackage builds the package (debian/rules needs no root, so no fakeroot) and lintian
# checks it; apt-get build-dep then adds debian/control's Build-Depends.
package_packages=(build-essential dpkg-dev lintian)
# Wine runs the reference program, which MinGW builds; the ja_JP.UTF-8 locale comes from locales.
reference_packages=(wine wine64 g++-mingw-w64-x86-64 locales)

usage() {
  echo "usage: $0 [--run | --package | --reference]" >&2
  exit 2
}

wanted=("${build_packages[@]}")
package_build=false
case "${1:-}" in
  "") ;;
  --run) wanted+=("${run_packages[@]}") ;;
  --package)
    wanted=("${package_packages[@]}")
    package_build=true
    ;;
  --reference) wanted+=("${reference_packages[@]}") ;;
  *) usage ;;
esac

is_installed() {
  [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == installed ]]
}

missing=()
for package in "${wanted[@]}"; do
  is_installed "$package" || missing+=("$package")
done
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dependencies_met() {
  ! $package_build || (cd "$repo_root" && dpkg-checkbuilddeps >/dev/null 2>&1)
}
if ((${#missing[@]} == 0)) && build_dependencies_met; then
  exit 0
fi

as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: need root (or sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
if ((${#missing[@]} > 0)); then
  echo "install-deps: installing ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
if ! build_dependencies_met; then
  echo "install-deps: installing the build dependencies of debian/control"
  (cd "$repo_root" &&
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y ./)
fi
