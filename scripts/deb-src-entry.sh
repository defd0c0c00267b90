#!/usr/bin/env bash
# Prints the deb-src entry (deb822 form) the web build's library sources come from, taken from
# the machine's own apt sources: the URI, the release suite and the keyring of its first Debian
# archive entry, so a machine on a mirror gets its sources from that mirror.
#
#   scripts/deb-src-entry.sh [SOURCES_DIR_OR_FILE...]   (default: /etc/apt/sources.list and
#                                                         /etc/apt/sources.list.d/)
# Exits 1 with a message when no usable "deb" entry is found.
set -euo pipefail

inputs=("$@")
[ ${#inputs[@]} -gt 0 ] || inputs=(/etc/apt/sources.list /etc/apt/sources.list.d)

files=()
for p in "${inputs[@]}"; do
  if [ -d "$p" ]; then
    for f in "$p"/*.sources "$p"/*.list; do [ -f "$f" ] && files+=("$f"); done
  elif [ -f "$p" ]; then
    files+=("$p")
  fi
done

# Each entry becomes one line "URI<TAB>SUITES<TAB>COMPONENTS<TAB>KEYRING"; the first whose suites
# include a release suite (no "-updates", "-security" ... part) wins. A security archive is
# skipped: it carries only the fixes, not every source package.
entries() {
  local f
  for f in "${files[@]}"; do
    case "$f" in
    *.sources)
      awk '
        function flush() {
          if (types ~ /(^| )deb( |$)/ && uris != "" && enabled != "no")
            printf "%s\t%s\t%s\t%s\n", uris, suites, comps, key
          types = uris = suites = comps = key = ""; enabled = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        {
          line = $0; field = tolower(line); sub(/:.*/, "", field)
          value = line; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value)
          if (field == "types") types = value
          else if (field == "uris") { uris = value; sub(/ .*/, "", uris) }
          else if (field == "suites") suites = value
          else if (field == "components") comps = value
          else if (field == "signed-by") key = value
          else if (field == "enabled") enabled = tolower(value)
        }
        END { flush() }' "$f"
      ;;
    *.list)
      awk '
        /^[ \t]*deb[ \t]/ {
          key = ""; i = 2
          if ($2 ~ /^\[/) {
            opts = ""
            for (; i <= NF; i++) { opts = opts " " $i; if ($i ~ /\]$/) { i++; break } }
            if (match(opts, /signed-by=[^] ]+/)) key = substr(opts, RSTART + 10, RLENGTH - 10)
          }
          uri = $i; suite = $(i + 1); comps = ""
          for (j = i + 2; j <= NF; j++) comps = comps (comps == "" ? "" : " ") $j
          printf "%s\t%s\t%s\t%s\n", uri, suite, comps, key
        }' "$f"
      ;;
    esac
  done
}

while IFS=$'\t' read -r uri suites comps key; do
  case "$uri" in *security*) continue ;; esac
  for suite in $suites; do
    case "$suite" in *-* | */*) continue ;; esac
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n' "$uri" "$suite"
    [ -z "$key" ] || printf 'Signed-By: %s\n' "$key"
    exit 0
  done
done < <(entries)

echo "deb-src-entry: no Debian archive entry (deb URI release-suite) in ${inputs[*]}" >&2
exit 1
