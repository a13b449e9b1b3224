#!/usr/bin/env bash
# Compiles every plug-in source, and the extended class's helpers with the
# notation they use (all of it but the host arrays), against another real MEX
# header (GNU Octave's, whose mwSize is signed and mxChar one byte),
# warning-free, as MATLAB users' `mex` would build them. INCLUDE is the folder
# of the build's catalog.hpp.
# Usage: compile_plugins.sh SOURCE-DIR INCLUDE
set -euo pipefail
src=$1
include=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
command -v mkoctfile >/dev/null || { echo "mkoctfile not found (liboctave-dev)"; exit 1; }
# The class's helpers hand some runs to the plug-ins' kernels, so every
# family's folder is on the include path too.
families=""
for folder in "$src"/plugins/*/; do
  families+=" -I$folder"
done
export CXXFLAGS="-std=c++17 -O2 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror -I$src/common -I$include -I$src/lib/notation$families"
helpers=("$src"/matlab/helpers/*.cpp)
for file in "$src"/lib/notation/*.cpp; do
  [ "$(basename "$file")" = host_array.cpp ] || helpers+=("$file")
done
# One compiler per core: run serially, these files were the suite's slowest test.
compile() {
  # A SIMD file includes itself once per target by its bare name.
  mkoctfile --mex -I"$(dirname "$1")" -c "$1" -o "$out/$(basename "$1" .cpp).o" || {
    echo "FAILED: $1"
    return 1
  }
}
export -f compile
export out
printf '%s\0' "$src"/common/*.cpp "$src"/plugins/*/*.cpp "${helpers[@]}" |
  xargs -0 -n1 -P "$("$src"/scripts/jobs)" bash -c 'compile "$1"' compile
