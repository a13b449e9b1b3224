#!/usr/bin/env bash
# exports_check.sh LIBMX LIBMEX: libmx exports no internal (mexhost::detail)
# symbol that libmex does not use, and libmex exports none of its own; the
# ones both list are what libmex calls in libmx and the types they share.
set -euo pipefail
mx=$1
mex=$2

# Demangled names of the dynamic symbols, without address and type.
names() {
  nm -D -C "$@" | sed -E 's/^[0-9a-f ]{16} [A-Za-z] //' | sort -u
}

mx_exports=$(names --defined-only "$mx")
if ! grep -qx 'mxCreateDoubleMatrix' <<<"$mx_exports"; then
  echo "no mxCreateDoubleMatrix among the exports of $mx: the listing is broken" >&2
  exit 1
fi
mx_internal=$(grep -F 'mexhost::detail::' <<<"$mx_exports" || true)
mex_all=$(names "$mex")
mex_internal=$(names --defined-only "$mex" | grep -F 'mexhost::detail::' || true)

status=0
unused=$(comm -23 <(echo "$mx_internal") <(echo "$mex_all") | sed '/^$/d')
if [ -n "$unused" ]; then
  printf 'libmx exports internals libmex does not use:\n%s\n' "$unused" >&2
  status=1
fi
own=$(comm -23 <(echo "$mex_internal") <(echo "$mx_internal") | sed '/^$/d')
if [ -n "$own" ]; then
  printf 'libmex exports internals of its own:\n%s\n' "$own" >&2
  status=1
fi
exit $status
