#!/usr/bin/env bash
# The release's rules on the fixtures of release_test/, and the project's address in the
# documents of the three builds, configured without git (after `npm ci --prefix web`).
source "$(dirname "$0")/../.ci/lib.sh"
fixtures=$PWD/packaging/release_test
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# refused WHAT REASON COMMAND...: COMMAND must fail and say REASON.
refused() {
  local said
  if said=$("${@:3}" 2>&1); then
    fail "$1: accepted"
  elif [[ $(tr -s ' \n' '  ' <<<"$said") != *"$2"* ]]; then
    fail "$1: $said"
  fi
}
# A PATH with all of /usr/bin but git, and the fixtures' gh.
mkdir "$work/bin"
for program in /usr/bin/* "$fixtures/gh"; do
  [[ ${program##*/} == git* ]] || ln -s "$program" "$work/bin/"
done

# The notes: each paragraph and item on one line, brackets and semicolons as text, a numbered
# item on a line of its own, a fence indented under an item kept line for line.
news() { awk -v version=1.0.0 -v notes="$work/notes.md" -f packaging/news.awk "$1"; }
[ "$(news "$fixtures/NEWS.md")" = 2026-12-31 ] || fail "the date of the top entry"
diff -u "$fixtures/notes.md" "$work/notes.md" || fail "the notes of release_test/NEWS.md"
for heading in "## 9.9.9 (2026-12-31)" "## Unreleased" "## 1.0.0" "## 1.0.0 (soon)" \
  "## 1.0.0 (2026-12-22) draft" "## 1.0.0 (2026-12-22) "; do
  printf '%s\n\n## 1.0.0 (2026-12-21)\n' "$heading" >"$work/top.md"
  refused "the top entry \"$heading\"" "the top entry of NEWS.md is \"$heading\"" \
    news "$work/top.md"
done
echo "# No entry" >"$work/top.md"
refused "no top entry" "the top entry of NEWS.md is \"no heading" news "$work/top.md"

# A repository of the version 9.0.0 with the release's scripts.
repo=$work/repo
mkdir -p "$repo/packaging" "$repo/.ci" "$repo/dist" "$work/releases"
echo "project(dankeshi VERSION 9.0.0 LANGUAGES CXX)" >"$repo/CMakeLists.txt"
printf '## 9.0.0 (2027-01-15)\n\nNine.\n' >"$repo/NEWS.md"
cp packaging/release.sh packaging/news.awk "$repo/packaging/"
cp .ci/lib.sh .ci/check-tag .ci/publish "$repo/.ci/"
git -C "$repo" init -q
git -C "$repo" add .
git -C "$repo" -c user.name=CI -c user.email=ci@invalid commit -qm 9.0.0
check() { (cd "$repo" && env "$@" packaging/release.sh --check >/dev/null); }
check && [ "$(cat "$repo/build-release/release-notes.md")" = Nine. ] || fail "a clean tree refused"
echo "changed" >>"$repo/NEWS.md"
refused "an unstaged change" "No release from uncommitted changes" check
git -C "$repo" add NEWS.md
refused "a staged change" "No release from uncommitted changes" check
git -C "$repo" reset -q --hard
refused "no git" "git cannot read" check PATH="$work/bin"
for maintainer in "" "dankeshi developers <dankeshi@invalid>" "Someone <someone@example.org>" \
  "Someone <someone@EXAMPLE.ORG>" "Someone <a@host.INVALID>" "Someone <a@host.local>" \
  "Someone <a@box.localhost>" "someone@dankeshi.org" "<someone@dankeshi.org>" "Someone <a@host>"; do
  refused "the maintainer \"$maintainer\"" "No release for publishing without its maintainer" \
    check DANKESHI_PUBLISH=ON DANKESHI_PACKAGE_MAINTAINER="$maintainer"
done
check DANKESHI_PUBLISH=ON DANKESHI_PACKAGE_MAINTAINER="Some One <some.one@dankeshi.org>" ||
  fail "a real maintainer refused"

# The tag check, and the newest tag in version order.
for tag in 9.0.0 v9.0.0-rc1 v9.0 v9.0.0.0 vv9.0.0 ""; do
  refused "the tag \"$tag\"" "is not v9.0.0" "$repo/.ci/check-tag" "$tag"
done
while IFS='|' read -r expected tags; do
  git -C "$repo" tag --list | xargs -r git -C "$repo" tag -d >/dev/null
  for tag in $tags; do git -C "$repo" tag "$tag"; done
  GITHUB_OUTPUT=$work/output "$repo/.ci/check-tag" v9.0.0 >/dev/null || fail "the tag v9.0.0"
  [ "$(tail -n 1 "$work/output")" = "newest=$expected" ] ||
    fail "the tags \"$tags\": not newest=$expected"
done <<<"true|
true|v9.0.0 v8.10.0 v9.0.0-rc1 latest
false|v9.0.0 v10.0.0
false|v9.0.0 v9.0.0.1"

# Publishing a second time replaces the files and sets the title and the text again.
publish() {
  echo "$1" | tee "$repo/dist/dankeshi.zip" >"$repo/build-release/release-notes.md"
  (cd "$repo" && PATH="$work/bin" RELEASES=$work/releases GITHUB_REPOSITORY=o/r \
    .ci/publish v9.0.0 >/dev/null)
}
publish first || fail "publishing"
echo "a title edited by hand" >"$work/releases/v9.0.0/title"
publish second || fail "publishing a second time"
published=$(cd "$work/releases/v9.0.0" && cat dankeshi.zip notes title)
[ "$published" = "$(printf 'second\nsecond\ndankeshi 9.0.0')" ] || fail "the second publish: $published"

# The notices of a licence with an exception carry its base licence.
awk -v prefixes="lib/cxx/ lib/c/" -f packaging/copyright.awk "$fixtures/copyright" |
  grep -E '^(Files|License):' | diff -u - <(printf '%s\n' "Files: *" "License: Expat" \
  "Files: lib/cxx/* tools/*" "License: Apache-2.0 with LLVM-exception or NCSA" \
  "License: Apache-2.0" "License: Apache-2.0 with LLVM-exception" "License: Expat") ||
  fail "the paragraphs of the notices"
# A licence given by reference to Debian's common licences goes in with its text.
awk -v prefixes="lib/cxx/" -f packaging/copyright.awk "$fixtures/copyright" |
  grep -qxE ' +TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION' ||
  fail "the text of the Apache-2.0 licence in the notices"

# The project's address in the documents of each build, or none; a configure of a git clone goes
# on without git.
address='https://example.org/dan-keshi?a&b'
configure() {
  PATH="$work/bin" cmake "$@" -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1 ||
    ! cat "$work/configure.log"
}
configure -S . -B "$work/posix" && grep -q "git could not read it" "$work/configure.log" ||
  fail "a configure without git"
configure --preset windows -B "$work/windows" || fail "the Windows build's configure"
configure --preset web -B "$work/web" || fail "the page's configure"
for setting in "$address" ""; do
  for build in posix windows web; do
    configure "$work/$build" -DDANKESHI_PACKAGE_HOMEPAGE="$setting"
  done
  for text in posix/README.txt windows/README.txt posix/man/man1/dankeshi.1 \
    posix/man/ja/man1/dankeshi.1; do
    if [ -n "$setting" ]; then
      sed 's/\\-/-/g' "$work/$text" | grep -qF -- "$setting" || fail "$text does not name $setting"
    elif grep -qF https:// "$work/$text"; then
      fail "$text names an address where none is given"
    fi
  done
  if [ -n "$setting" ]; then
    grep -qF '<a href="https://example.org/dan-keshi?a&amp;b">' "$work/web/site/index.html"
  else
    ! grep -qF https:// "$work/web/site/index.html"
  fi || fail "the page for the address \"$setting\""
  [ "$(sed -n 's/^Source: //p' "$work/posix/debian/copyright")" = "$setting" ] ||
    fail "the copyright file's Source is not \"$setting\""
  grep -qxF "set(CPACK_DEBIAN_PACKAGE_HOMEPAGE \"$setting\")" "$work/posix/CPackConfig.cmake" ||
    fail "the .deb's Homepage is not \"$setting\""
done
for setting in example.org/dankeshi http://example.org/dankeshi "https://example.org/a b"; do
  refused "the address \"$setting\"" "give an https:// address" \
    cmake "$work/posix" -DDANKESHI_PACKAGE_HOMEPAGE="$setting"
done

passed
