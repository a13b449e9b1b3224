#!/usr/bin/env bash
# run_file.sh OCTAVE OCTAVE_DIR FILE.m: runs the %!test and %!error blocks of
# one file in a fresh interpreter with the build's .oct files, the class and
# the helpers of support/ beside this script on the path; fails unless every
# block passed and there was at least one.
set -euo pipefail
octave=$1
dir=$2
file=$3
if [ ! -x "$octave" ]; then
  echo "GNU Octave not found (scripts/setup installs it): cannot run $file"
  exit 1
fi
support=$(cd "$(dirname "$0")" && pwd)/support
probe=${XV_OCTAVE_PROBE_DIR:-$support}
"$octave" --norc --no-history --no-window-system --quiet --eval "
  addpath('$dir'); addpath('$support'); addpath('$probe');
  [passed, total, xfail, bug, skipped, rtskipped] = test('$file', 'normal', stdout);
  printf('%s: %d of %d passed, %d skipped\n', '$file', passed, total, skipped + rtskipped);
  exit(double(total == 0 || passed ~= total || skipped + rtskipped + xfail + bug > 0));"
