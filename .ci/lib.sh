# The helpers of the CI scripts, which source it first: strict mode, the working folder the top
# of the repository, and the functions below.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# leg NAME COMMAND...: one leg of a script, COMMAND under the heading NAME, timed. A failing
# command stops the script there, under the heading of its leg.
leg() {
  local started=$SECONDS
  echo "== $1"
  "${@:2}"
  echo "== $1: $((SECONDS - started)) s (${SECONDS} s in all)"
}

# die MESSAGE: a failure after which the script cannot go on, told on standard error.
die() { echo "${0##*/}: $*" >&2; exit 1; }

# fail MESSAGE: a check that failed, told on standard error; the script goes on, and `passed`
# at its end fails it.
failures=0
fail() { echo "${0##*/}: $*" >&2; failures=$((failures + 1)); }
passed() {
  [ "$failures" = 0 ] || die "$failures failures"
  echo "${0##*/}: passed"
}

# The command that runs the command after it as the user nobody, with no other group.
nobody=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)

# The project's version, as project() in CMakeLists.txt names it (the one place that does).
project_version() {
  sed -n 's/^project(dankeshi VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt | grep . ||
    die "CMakeLists.txt names no version in project(dankeshi VERSION ...)"
}
