#!/usr/bin/env bash
# The deb-src entry follows the machine's own apt sources: a mirror, a one-line sources.list with
# its keyring, a security archive listed first, a disabled entry, and no Debian entry at all.
set -euo pipefail
script="$1/scripts/deb-src-entry.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME EXPECTED_STATUS EXPECTED_OUTPUT  (the case's files are in $work/NAME/)
check() {
  local name=$1 want_status=$2 want=$3 got status=0
  got=$("$script" "$work/$name" 2>/dev/null) || status=$?
  if [ "$status" != "$want_status" ] || [ "$got" != "$want" ]; then
    printf 'FAIL %s: status %s (want %s)\n--- got\n%s\n--- want\n%s\n' \
      "$name" "$status" "$want_status" "$got" "$want"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

mkdir -p "$work"/{mirror,oneline,security_first,disabled,none}
cat >"$work/mirror/debian.sources" <<'S'
Types: deb
URIs: http://ftp.example.org/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
S
check mirror 0 "$(printf 'Types: deb-src\nURIs: http://ftp.example.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg')"

cat >"$work/oneline/sources.list" <<'S'
# the machine's list
deb [arch=amd64 signed-by=/etc/apt/keyrings/mirror.gpg] https://mirror.example.net/debian bookworm main
S
check oneline 0 "$(printf 'Types: deb-src\nURIs: https://mirror.example.net/debian\nSuites: bookworm\nComponents: main\nSigned-By: /etc/apt/keyrings/mirror.gpg')"

cat >"$work/security_first/a.sources" <<'S'
Types: deb
URIs: http://security.debian.org/debian-security
Suites: bookworm-security
Components: main

Types: deb
URIs: http://deb.example.com/debian/
Suites: bookworm
Components: main
S
check security_first 0 "$(printf 'Types: deb-src\nURIs: http://deb.example.com/debian/\nSuites: bookworm\nComponents: main')"

cat >"$work/disabled/a.sources" <<'S'
Types: deb
URIs: http://old.example.com/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: http://new.example.com/debian
Suites: bookworm
Components: main
S
check disabled 0 "$(printf 'Types: deb-src\nURIs: http://new.example.com/debian\nSuites: bookworm\nComponents: main')"

cat >"$work/none/other.list" <<'S'
deb-src http://deb.example.com/debian bookworm main
S
check none 1 ""

[ "$failures" -eq 0 ]
