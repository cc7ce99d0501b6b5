#!/usr/bin/env bash
# THIRD-PARTY-NOTICES.txt of a program, from the copyright files that Debian installed with the
# toolchain that builds it, so that they match it; INTRO first, CR LF line ends for Notepad.
#   notices.sh OUTPUT INTRO COMPILER whole FILE...    the copyright file of the package of each
#       FILE that COMPILER links (-print-file-name), once for packages that share one
#   notices.sh OUTPUT INTRO COMPILER parts PREFIX...  of COMPILER's own package's copyright file,
#       what copyright.awk keeps for the PREFIXes
set -euo pipefail
output=$1 intro=$2 compiler=$3 how=$4
shift 4
line=----------------------------------------------------------------------------
package_of() {
  dpkg-query --search "$(realpath "$1")" 2>/dev/null | sed -n '1s/^\([^:, ]*\)\(:[^:, ]*\)\{0,1\}: .*/\1/p' |
    grep . || { echo "No Debian package installed $1: its notices cannot be found" >&2 && exit 1; }
}
{
  cat "$intro"
  if [ "$how" = whole ]; then
    for file in "$@"; do
      package=$(package_of "$("$compiler" -print-file-name="$file")")
      echo "$(sha256sum <"/usr/share/doc/$package/copyright") $package"
    done | awk '!seen[$3]++ { if (!($1 in names)) { order[++n] = $1; first[$1] = $3 }
                  names[$1] = names[$1] (names[$1] == "" ? "" : ", ") $3 }
                END { for (i = 1; i <= n; i++) print first[order[i]], names[order[i]] }' |
      while read -r first packages; do
        printf '\n%s\n%s (%s):\n%s\n\n' $line "$packages" "/usr/share/doc/$first/copyright" $line
        cat "/usr/share/doc/$first/copyright"
      done
  else
    package=$(package_of "$compiler")
    printf '\n%s\n%s (%s), in part:\n%s\n\n' $line "$package" "/usr/share/doc/$package/copyright" $line
    awk -v prefixes="$*" -f "$(dirname "$0")/copyright.awk" "/usr/share/doc/$package/copyright"
  fi
} | awk '$0 == "" { blank++; next } { for (; blank; blank--) printf "\r\n"; printf "%s\r\n", $0 }' >"$output"
