#!/bin/sh
# shellcheck disable=SC2086 # $no_randomization is the words of a command, split
# Runs a Windows program under Wine: wine-run.sh PROGRAM [ARGUMENT...]
#
# WINEPREFIX names the prefix to use (it is created on first use); WINE names the loader
# (default /usr/lib/wine/wine64). Wine's debug messages are off, so standard error carries only
# what the program writes.
#
# The first Wine process of a session starts the wine server and its background services, and
# they keep that process's standard streams open: a caller reading its output through a pipe
# would wait until the server ends. So the session is started here first, under a lock and with
# no streams of ours, and the server stays up a while for the programs that follow.
#
# Wine starts with address randomization off where the system allows it: Debian's Wine loader
# sits at a fixed address, and a randomized heap now and then lands where Wine must map its
# shared data (about one start in 5,000 then ends at once with status 1, "failed to map the
# shared user data"). Where the system refuses that (setarch fails, as under Docker's default
# seccomp profile, which the release workflow's container is started without: RELEASING.md),
# Wine starts as it is.
set -eu

if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: set WINEPREFIX to the prefix to use" >&2
  exit 125
fi
wine=${WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver
export WINEPREFIX
export WINEDEBUG=-all
# No .NET runtime or web engine (a new prefix would ask for them), and no menu entries or file
# associations in the home folder: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The words before "$wine" that start it without address randomization, where they can.
no_randomization=
if setarch "$(uname -m)" -R true >/dev/null 2>&1; then no_randomization="setarch $(uname -m) -R"; fi

mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9  # what starts here must not inherit the lock: fd 9 is closed for it
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    # A new prefix: made once, which takes some seconds; its messages go to a log beside it.
    if ! $no_randomization "$wine" wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1 9>&-; then
      echo "wine-run.sh: cannot create the prefix $WINEPREFIX (see $WINEPREFIX.log)" >&2
      exit 125
    fi
    "$wineserver" -w 9>&-
  fi
  # Starts a server that outlives its last program by 30 seconds; fails if one already runs.
  if "$wineserver" -p30 </dev/null >/dev/null 2>&1 9>&-; then
    $no_randomization "$wine" wineboot </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$WINEPREFIX.lock"

exec $no_randomization "$wine" "$@"
