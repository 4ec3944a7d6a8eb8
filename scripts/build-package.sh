#!/usr/bin/env bash
# Builds the Debian source and binary packages of the committed tree (HEAD; uncommitted changes
# are not in it) as a clean clone would: the upstream tarball is a git archive of HEAD without
# debian/, the full tree is unpacked beside it, dpkg-buildpackage builds the source package and
# then the binary one there, and lintian checks the .dsc, the .deb and both .changes files,
# failing the run on any error or warning. The results land in build-package/.
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo_root"

bash scripts/install-deps.sh --package

if [[ -n "$(git status --porcelain --untracked-files=no)" ]]; then
  echo "build-package: uncommitted changes are left out; building HEAD $(git rev-parse --short HEAD)"
fi
version="$(dpkg-parsechangelog -S Version)"
upstream="${version%-*}"
work="$(mktemp -d -t formtweak-package.XXXXXX)"
trap 'rm -rf "$work"' EXIT
# The same bytes for the same commit: git archive stamps every entry with the commit's time.
git archive --format=tar --prefix="formtweak-$upstream/" HEAD -- . ':(exclude)debian' |
  xz -9 >"$work/formtweak_$upstream.orig.tar.xz"
git archive --prefix="formtweak-$upstream/" HEAD | tar -x -C "$work"

# The package build compiles the program alone, once; nice leaves the machine to others.
(cd "$work/formtweak-$upstream" &&
  dpkg-buildpackage -us -uc -S &&
  nice dpkg-buildpackage -us -uc -b -J"$(nproc)")

out="$repo_root/build-package"
rm -rf "$out"
mkdir -p "$out"
# The binary packages are the program's and its debug symbols' (formtweak-dbgsym).
cp "$work"/*.orig.tar.xz "$work"/*.debian.tar.xz "$work"/*.dsc "$work"/*.deb \
  "$work"/*.buildinfo "$work"/*.changes "$out"/

echo "build-package: lintian (errors and warnings fail; information tags are shown too)"
lintian --display-info --fail-on error,warning "$out"/*.dsc "$out"/*.changes
echo "build-package: lintian found no error and no warning"
ls -1 "$out"
