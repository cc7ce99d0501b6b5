#!/usr/bin/env bash
# packaging/release.sh [--check | --no-tests]: the release of this commit (.ci/release installs
# what it needs first): its refusals and notes (--check stops there), then each build afresh and
# tested, and the packages in dist/ with SHA256SUMS (--no-tests: the packages alone).
source "$(dirname "$0")/../.ci/lib.sh"
mode=${1-}
mkdir -p build-release
awk -v version="$(project_version)" -v notes=build-release/release-notes.md -f packaging/news.awk \
  NEWS.md

# A maintainer "Name <address>" at a real mail host: not the builds' placeholder, nor a name kept
# for examples, tests and local networks, in any case.
if [ "${DANKESHI_PUBLISH:-OFF}" != OFF ]; then
  maintainer=${DANKESHI_PACKAGE_MAINTAINER-}
  form='^[^<>]*[^<> ] <[^<>@ ]+@([^<>@ .]+\.)+[^<>@ .]+>$'
  kept='[@.](invalid|test|example|localhost|local|example\.(com|net|org))>$'
  shopt -s nocasematch
  [[ $maintainer =~ $form && ! $maintainer =~ $kept ]] ||
    die "No release for publishing without its maintainer: DANKESHI_PACKAGE_MAINTAINER is" \
      "\"$maintainer\"; give \"Name <address>\" with a real address (RELEASING.md)"
  shopt -u nocasematch
fi
# A release is made from a commit, and its packages carry the commit's time.
if [ -e .git ]; then
  changes=$(git status --porcelain --untracked-files=no) || die "git cannot read $PWD"
  [ -z "$changes" ] || die "No release from uncommitted changes: commit them first"$'\n'"$changes"
  SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
  export SOURCE_DATE_EPOCH
fi
[ "$mode" != --check ] || exit 0

settings=()
for setting in DANKESHI_PACKAGE_MAINTAINER DANKESHI_PACKAGE_HOMEPAGE; do
  [ -z "${!setting-}" ] || settings+=("-D$setting=${!setting}")
done
[ "$mode" != --no-tests ] || settings+=(-DBUILD_TESTING=OFF)
for build in linux windows web; do
  cmake --preset "$build" --fresh "${settings[@]}"
  cmake --build --preset "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
  [ "$mode" = --no-tests ] ||
    ctest --preset "$build" --no-tests=error -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
done

rm -rf dist build-release/packages
mkdir dist
for build in linux windows web; do
  cpack --preset "$build" -B "$PWD/build-release/packages/$build"
  find "build-release/packages/$build" -maxdepth 1 -type f ! -name '*.sha256' -exec cp {} dist/ \;
done
(export LC_ALL=C && cd dist && sha256sum -- * >SHA256SUMS && cat SHA256SUMS)
