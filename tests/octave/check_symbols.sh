#!/usr/bin/env bash
# check_symbols.sh FILE.oct...: each command file exports only Octave's
# installer G<name>, needs none of Octave's or our own shared mx*/mex*
# functions (ours are inside it, bound there), and has no UNIQUE symbols, which
# a version script cannot keep local.
set -euo pipefail
status=0
[ $# -gt 0 ] || { echo "no .oct files given"; exit 1; }
for file in "$@"; do
  name=$(basename "$file" .oct)
  exported=$(nm -D --defined-only "$file" | awk '{print $3}' | sort | tr '\n' ' ')
  if [ "$exported" != "G$name " ]; then
    echo "$file exports: $exported"
    status=1
  fi
  undefined=$(nm -D --undefined-only "$file" | awk '{print $2}' | grep -E '^(mx|mex)' || true)
  if [ -n "$undefined" ]; then
    echo "$file takes from outside: $undefined"
    status=1
  fi
  if readelf -sW "$file" | grep -q UNIQUE; then
    echo "$file has UNIQUE symbols:"
    readelf -sW "$file" | grep UNIQUE
    status=1
  fi
  if readelf -dW "$file" | grep -E 'NEEDED.*lib(mx|mex)\.so'; then
    echo "$file needs our shared host libraries"
    status=1
  fi
done
exit $status
