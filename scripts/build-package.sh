#!/usr/bin/env bash
# Builds the Debian package of the committed tree (HEAD; uncommitted changes are not in it) as
# a clean clone would: a git archive of HEAD is unpacked into a temporary folder, built there
# with dpkg-buildpackage, and the result checked with lintian, whose errors and warnings fail
# the run. The .deb, .buildinfo and .changes files land in build-package/.
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

bash scripts/install-deps.sh --package

if [[ -n "$(git status --porcelain --untracked-files=no)" ]]; then
  echo "build-package: uncommitted changes are left out; building HEAD $(git rev-parse --short HEAD)"
fi
work="$(mktemp -d -t formtweak-package.XXXXXX)"
trap 'rm -rf "$work"' EXIT
git archive --prefix=formtweak/ HEAD | tar -x -C "$work"

# The package build compiles the program alone, once; nice leaves the machine to others.
(cd "$work/formtweak" && nice dpkg-buildpackage -us -uc -b -J"$(nproc)")

out="$repo_root/build-package"
rm -rf "$out"
mkdir -p "$out"
# The .deb files are the program's and its debug symbols' (formtweak-dbgsym).
cp "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes "$out"/

echo "build-package: lintian (errors and warnings fail; information tags are shown too)"
lintian --display-info --fail-on error,warning "$out"/*.changes
echo "build-package: lintian found no error and no warning"
ls -1 "$out"
