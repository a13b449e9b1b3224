#!/usr/bin/python3
"""The numpy yardstick: quomar, tagsel and perrik on 10^6 vectors against the
same sums and products in numpy's long double (the x87 format on x86-64), one
run each side, ratio numpy time / ours (above 1: ours faster).

    bench/numpy_calls.py MEXRUN [ARITHMETIC ...]

Our time is the fastest of `MEXRUN --bench` calls (the whole call through the
runner's host, the operands already in extended storage); numpy's the fastest
of as many repetitions of the expression, the arrays made beforehand. Each
ARITHMETIC (default: the unset default, then simd) is one XV_ARITHMETIC.
Operands are ones, as in the Octave rows.
"""
import os
import re
import subprocess
import sys
import time

import numpy as np

N = 1000000
CALLS = 5


def numpy_seconds(expression, arrays):
    best = float("inf")
    for _ in range(CALLS + 1):
        start = time.perf_counter()
        expression(*arrays)
        best = min(best, time.perf_counter() - start)
    return best


def ours_seconds(mexrun, name, operands, arithmetic):
    env = dict(os.environ)
    env.pop("MEXHOST_GUARD_PAGES", None)
    if arithmetic:
        env["XV_ARITHMETIC"] = arithmetic
    else:
        env.pop("XV_ARITHMETIC", None)
    run = subprocess.run([mexrun, "--bench", str(CALLS), name, *operands], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True)
    return float(re.search(r"min ([0-9.e+-]+) s", run.stderr).group(1))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    mexrun = sys.argv[1]
    arithmetics = sys.argv[2:] or ["", "simd"]
    vectors = np.ones((3, N), dtype=np.longdouble)
    other = np.ones((3, N), dtype=np.longdouble)
    scalars = np.ones((1, N), dtype=np.longdouble)
    rows = [
        ("quomar", lambda a, b: a + b, (vectors, other), "vectors"),
        ("tagsel", lambda a, s: a * s, (vectors, scalars), "scalars"),
        ("perrik", lambda a, b: a[0] * b[0] + a[1] * b[1] + a[2] * b[2], (vectors, other),
         "vectors"),
    ]
    print("%-14s %-9s %8s %11s %11s %7s" % ("numpy", "path", "N", "numpy ms", "ours ms",
                                             "ratio"))
    for name, expression, arrays, second in rows:
        theirs = numpy_seconds(expression, arrays)
        operands = ["extended(ones(3,%d))" % N,
                    "extended(ones(1,%d))" % N if second == "scalars" else
                    "extended(ones(3,%d))" % N]
        for arithmetic in arithmetics:
            ours = ours_seconds(mexrun, name, operands, arithmetic)
            print("%-14s %-9s %8d %11.3f %11.3f %7.2f" % ("numpy/" + name, arithmetic or "default",
                                                         N, theirs * 1e3, ours * 1e3,
                                                         theirs / ours))


if __name__ == "__main__":
    main()
