#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted by the repository's .clang-format;
# lists the files that differ and exits 1 when there are any. With --fix, formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 25 "$CLANG_FORMAT" -i
  exit 0
fi
# One check per file, in parallel; each prints the name of a file that differs on a line of its own.
mapfile -t differ < <(printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc)" -I{} sh -c '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' \
    "$CLANG_FORMAT" {} | sort)
if [ "${#differ[@]}" -gt 0 ]; then
  printf 'not formatted: %s\n' "${differ[@]}"
  echo "${#differ[@]} file(s) differ from .clang-format; scripts/check-format.sh --fix formats them" >&2
  exit 1
fi
