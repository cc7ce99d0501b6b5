#!/bin/sh
# shellcheck disable=SC2086 # $no_randomization is the words of a command, split
# wine-run.sh PROGRAM [ARGUMENT...]: a Windows program under Wine (the loader WINE, by default
# /usr/lib/wine/wine64) in the prefix WINEPREFIX, made on first use, with Wine's debug messages
# off so that standard error carries only what the program writes. The first Wine process of a
# session starts the wine server, whose services keep its standard streams open (a caller
# reading them would wait for the server to end): so the session is started here first, under a
# lock, with none of our streams. Without address randomization (setarch -R) where the system
# allows it: now and then (one start in about 5,000) a randomized heap takes Wine's shared data.
set -eu

if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: set WINEPREFIX to the prefix to use" >&2
  exit 125
fi
wine=${WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver
# No .NET runtime or web engine (a new prefix would ask for them), no menu entries or file
# associations in the home folder.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
no_randomization=
if setarch "$(uname -m)" -R true >/dev/null 2>&1; then no_randomization="setarch $(uname -m) -R"; fi

mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9 # what starts here must not inherit the lock: fd 9 is closed for it
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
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
