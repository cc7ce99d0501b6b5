# awk -v version=1.0.0 [-v notes=FILE] -f packaging/news.awk NEWS.md: the date of the top entry,
# which must be "## 1.0.0 (2026-12-22)"; in FILE the release notes, each paragraph and list item
# on one line, as the host shows every line feed of a release's text as a line break.
/^## / { if (top != "") exit; top = $0; next }
top == "" { next }
{
  sub(/[ \t]+$/, "")
  if (/^ *```/) { fenced = !fenced; open = 0; text = text "\n" $0 }
  else if (fenced || $0 == "" || /^#/) { open = 0; text = text "\n" $0 }
  else if (/^ *([-*+]|[0-9]+\.) / || !open) { open = 1; text = text "\n" $0 }
  else { sub(/^[ \t]+/, ""); text = text " " $0 }
}
END {
  heading = "## " version " ("
  date = substr(top, length(heading) + 1)
  if (index(top, heading) != 1 || date !~ /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/) {
    if (top == "") top = "no heading \"## \""
    printf "No release of %s: the top entry of NEWS.md is \"%s\", not \"## %s (YYYY-MM-DD)\"\n",
      version, top, version > "/dev/stderr"
    exit 1
  }
  print substr(date, 1, 10)
  if (notes != "") { gsub(/^[ \t\n]+|[ \t\n]+$/, "", text); print text > notes }
}
