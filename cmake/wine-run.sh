#!/bin/sh
# shellcheck disable=SC2086 # $no_randomization is the words of a command, split
# Runs a Windows program under Wine: wine-run.sh PROGRAM [ARGUMENT...], in the prefix WINEPREFIX
# (made on first use), with the loader WINE (default /usr/lib/wine/wine64) and Wine's debug
# messages off, so that standard error carries only what the program writes.
#
# The first Wine process of a session starts the wine server and its services, which keep that
# process's standard streams open: a caller reading its output through a pipe would wait until
# the server ends. So the session is started here first, under a lock and with no streams of
# ours, and the server stays up a while for the programs that follow.
#
# Wine starts without address randomization where the system allows it (setarch -R): a
# randomized heap now and then lands where Wine maps its shared data (about one start in 5,000
# ends at once with status 1, "failed to map the shared user data").
set -eu

if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: set WINEPREFIX to the prefix to use" >&2
  exit 125
fi
wine=${WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver
export WINEPREFIX WINEDEBUG=-all
# No .NET runtime or web engine (a new prefix would ask for them), no menu entries or file
# associations in the home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
no_randomization=
if setarch "$(uname -m)" -R true >/dev/null 2>&1; then no_randomization="setarch $(uname -m) -R"; fi

mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9 # what starts here must not inherit the lock: fd 9 is closed for it
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    # A new prefix, made once, its messages in a log beside it.
    if ! $no_randomization "$wine" wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1 9>&-; then
      echo "wine-run.sh: cannot create the prefix $WINEPREFIX (see $WINEPREFIX.log)" >&2
      exit 125
    fi
    "$wineserver" -w 9>&-
  fi
  # A server that outlives its last program by 30 seconds; fails if one already runs.
  if "$wineserver" -p30 </dev/null >/dev/null 2>&1 9>&-; then
    $no_randomization "$wine" wineboot </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$WINEPREFIX.lock"

exec $no_randomization "$wine" "$@"
