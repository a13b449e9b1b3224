#!/usr/bin/env bash
# Compiles every plug-in source against another real MEX header (GNU Octave's,
# whose mwSize is signed), warning-free, as MATLAB users' `mex` would build them.
set -euo pipefail
src=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
command -v mkoctfile >/dev/null || { echo "mkoctfile not found (liboctave-dev)"; exit 1; }
export CXXFLAGS="-std=c++17 -O2 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror"
status=0
for file in "$src"/common/*.cpp "$src"/plugins/*/*.cpp; do
  if ! mkoctfile --mex -c "$file" -o "$out/$(basename "$file" .cpp).o"; then
    echo "FAILED: $file"
    status=1
  fi
done
exit $status
