# Of a Debian copyright file, the paragraphs of the files under the prefixes given (-v
# prefixes="src/ lib/"; "Files: *" too) and of the licences they name, the base licence of "A
# with EXCEPTION" too; one given by Reference to Debian's common licences, which a player's
# system does not have, with its text.
BEGIN { RS = "\n[ \t]*\n"; split(prefixes, wanted, " ") }
{ paragraph[NR] = $0 }
/^Files:[ \t\n]/ {
  n = split(substr($0, 7), patterns, /[ \t\n]+/)
  for (i = 1; i <= n && index(patterns[i], ":") == 0; i++) {
    keep = patterns[i] == "*"
    for (p in wanted) keep = keep || index(patterns[i], wanted[p]) == 1
    if (!keep) continue
    printf "%s\n\n", $0
    if (match($0, /\nLicense: *[^\n]+/)) {
      names = substr($0, RSTART + 1, RLENGTH - 1)
      sub(/^License: */, "", names)
      m = split(names, name, / +(or|and) +/)
      for (j = 1; j <= m; j++) { licence[name[j]] = 1; sub(/ +with .*/, "", name[j]); licence[name[j]] = 1 }
    }
    break
  }
}
END {
  for (i = 1; i <= NR; i++) {
    if (!match(paragraph[i], /^License: *[^\n]+/)) continue
    named = substr(paragraph[i], 1, RLENGTH)
    sub(/^License: */, "", named)
    if (!(named in licence)) continue
    printf "%s\n", paragraph[i]
    if (match(paragraph[i], /\nReference: *\/usr\/share\/common-licenses\/[^\n]+/)) {
      path = substr(paragraph[i], RSTART + 1, RLENGTH - 1)
      sub(/^Reference: */, "", path)
      RS = "\n"
      while ((getline text < path) > 0) print (text ~ /^[ \t]*$/ ? " ." : " " text)
      close(path)
    }
    printf "\n"
  }
}
