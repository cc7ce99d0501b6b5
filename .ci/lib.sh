# Sourced first by the CI and release scripts: strict mode, the top of the repository as the
# working folder, and the helpers below, whose messages name the script.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
me=${0##*/}
me=${me%.sh}

# leg NAME COMMAND...: COMMAND under the heading NAME, timed; the script stops where it fails.
leg() {
  local started=$SECONDS
  echo "== $1"
  "${@:2}"
  echo "== $1: $((SECONDS - started)) s (${SECONDS} s in all)"
}
# die MESSAGE: the script cannot go on. fail MESSAGE: a check failed, and the script goes on
# until `passed` fails it.
die() { echo "$me: $*" >&2; exit 1; }
failures=0
fail() { echo "$me: $*" >&2; failures=$((failures + 1)); }
passed() {
  [ "$failures" = 0 ] || die "$failures failures"
  echo "$me: passed"
}

# install_missing PACKAGE... (as root): apt-get installs those of the Debian packages not
# installed yet, if any. nodejs and npm count as installed where their commands are on the PATH:
# nodesource's nodejs brings its own npm, with which Debian's npm conflicts.
install_missing() {
  local package need=()
  for package; do
    case $package in nodejs | npm) command -v "${package/nodejs/node}" >/dev/null && continue ;; esac
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || need+=("$package")
  done
  [ ${#need[@]} = 0 ] || { apt-get update &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"; }
}
# The command that runs the command after it as the user nobody, with no other group.
nobody=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
# The project's version, as project() in CMakeLists.txt names it (the one place that does).
project_version() {
  sed -n 's/^project(dankeshi VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt | grep . ||
    die "CMakeLists.txt names no version in project(dankeshi VERSION ...)"
}
