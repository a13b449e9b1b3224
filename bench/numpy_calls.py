#!/usr/bin/python3
"""The numpy yardstick: quomar, tagsel and perrik on 10^6 vectors against the
same sums and products in numpy's long double (the x87 format on x86-64), ratio
numpy time / ours (above 1: ours faster).

    bench/numpy_calls.py [--calls K] MEXRUN [ARITHMETIC ...]

Each ARITHMETIC (default: the unset default, then simd) is one XV_ARITHMETIC.
The operands are made once in numpy and handed to mexrun as .npy files, so both
sides compute on the same values, on three streams: ones (the rows recorded
first), random signs (full 64-bit significands, exponents over [-16, 16]) and
the signed stream with one value in 64 a special (zeros, infinities, NaNs,
subnormals, the largest and smallest normals).

Our time is `MEXRUN --bench K` (one warm-up, then K whole calls through the
runner's host with the operands already in extended storage, each call's result
allocated and freed); numpy's is K repetitions of the expression after one
warm-up, the arrays made beforehand, the result allocated and freed each time.
Rows give the medians of both sides and the ratio of the medians and of the
fastest calls. Before any time counts, ours must equal numpy's result bit for
bit (the ten bytes of each value); a difference is reported and the exit status
is 1. numpy sums perrik's products left to right, ((a0 b0 + a1 b1) + a2 b2),
as perrik does; the einsum row is a faster numpy form, marked where its own
bits differ from the sum of terms (then it is no fair comparison).
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

N = 1000000
# Specials overflow and make NaNs on purpose; numpy still checks its flags.
np.seterr(all="ignore")


def extended_bytes(array):
    """The ten value bytes of each element, in index order."""
    flat = np.ascontiguousarray(array, dtype=np.longdouble).reshape(-1)
    return flat.view(np.uint8).reshape(-1, 16)[:, :10]


def from_parts(significand, exponent_and_sign):
    raw = np.zeros((significand.size, 16), dtype=np.uint8)
    raw[:, :8] = significand.astype("<u8").view(np.uint8).reshape(-1, 8)
    raw[:, 8:10] = exponent_and_sign.astype("<u2").view(np.uint8).reshape(-1, 2)
    return raw.view(np.longdouble).reshape(-1)


def signed_values(rng, shape):
    count = int(np.prod(shape))
    significand = rng.integers(0, 1 << 63, count, dtype=np.uint64) | np.uint64(1 << 63)
    exponent = 16383 + rng.integers(-16, 17, count)
    sign = rng.integers(0, 2, count) << 15
    return from_parts(significand, exponent | sign).reshape(shape)


def with_specials(rng, values):
    specials = np.array([0.0, -0.0, np.inf, -np.inf, np.nan], dtype=np.longdouble)
    tiny = from_parts(np.array([1 << 62, 1, 1 << 63, 1 << 63, (1 << 64) - 1], dtype=np.uint64),
                      np.array([0, 0x8000, 1, 0x8001, 0x7FFE]))
    pool = np.concatenate([specials, tiny])
    mixed = values.copy().reshape(-1)
    where = rng.random(mixed.size) < 1.0 / 64
    mixed[where] = pool[rng.integers(0, pool.size, int(where.sum()))]
    return mixed.reshape(values.shape)


def streams():
    rng = np.random.default_rng(20261226)
    yield "ones", [np.ones((3, N), dtype=np.longdouble), np.ones((3, N), dtype=np.longdouble),
                   np.ones((1, N), dtype=np.longdouble)]
    signed = [signed_values(rng, (3, N)), signed_values(rng, (3, N)), signed_values(rng, (1, N))]
    yield "signed", signed
    yield "specials", [with_specials(rng, values) for values in signed]


def dot_terms(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def dot_einsum(a, b):
    return np.einsum("ij,ij->j", a, b)


# (command, numpy form, expression, operand indices into the stream's arrays,
# whether the form is the reference our bits must equal)
ROWS = [
    ("quomar", "a + b", lambda a, b: a + b, (0, 1), True),
    ("tagsel", "a * s", lambda a, s: a * s, (0, 2), True),
    ("perrik", "terms", dot_terms, (0, 1), True),
    ("perrik", "einsum", dot_einsum, (0, 1), False),
]


def numpy_run(expression, arrays, calls):
    """Per-call seconds of K repetitions after one warm-up, and the result."""
    result = expression(*arrays)
    seconds = []
    for _ in range(calls):
        start = time.perf_counter()
        expression(*arrays)
        seconds.append(time.perf_counter() - start)
    return seconds, result


def ours_run(mexrun, name, files, arithmetic, calls, saved):
    env = dict(os.environ)
    env.pop("MEXHOST_GUARD_PAGES", None)
    env.pop("MEXHOST_CHECK_INPUTS", None)
    if arithmetic:
        env["XV_ARITHMETIC"] = arithmetic
    else:
        env.pop("XV_ARITHMETIC", None)
    # --hex: the display of 10^6 values as shortest decimals would take seconds.
    run = subprocess.run([mexrun, "--hex", "--bench", str(calls), "--save", saved, name,
                          *["npy('%s')" % path for path in files]],
                         env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                         check=True)
    found = re.search(r"min ([0-9.e+-]+) s, median ([0-9.e+-]+) s", run.stderr)
    return float(found.group(1)), float(found.group(2)), np.load(saved)


def main():
    args = sys.argv[1:]
    calls = 20
    if args[:1] == ["--calls"] and len(args) > 1:
        calls = int(args[1])
        args = args[2:]
    if not args:
        sys.exit(__doc__)
    mexrun = args[0]
    arithmetics = args[1:] or ["", "simd"]
    print("%-15s %-7s %-9s %-8s %8s %10s %10s %7s %7s" %
          ("numpy", "form", "stream", "path", "N", "numpy ms", "ours ms", "median", "fastest"))
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        saved = os.path.join(folder, "result.npy")
        for stream, arrays in streams():
            files = []
            for k, values in enumerate(arrays):
                files.append(os.path.join(folder, "%s%d.npy" % (stream, k)))
                np.save(files[-1], values)
            for name, form, expression, picked, reference in ROWS:
                theirs, expected = numpy_run(expression, [arrays[k] for k in picked], calls)
                for arithmetic in arithmetics:
                    fastest, median, got = ours_run(mexrun, name, [files[k] for k in picked],
                                                    arithmetic, calls, saved)
                    got = got.reshape(expected.shape)
                    differ = int(np.any(extended_bytes(got) != extended_bytes(expected), axis=1)
                                 .sum())
                    path = arithmetic or "default"
                    if differ and reference:
                        failed = True
                        print("numpy/%s %s %s %s: %d values differ from numpy's" %
                              (name, form, stream, path, differ), file=sys.stderr)
                    print("%-15s %-7s %-9s %-8s %8d %10.3f %10.3f %7.2f %7.2f%s" %
                          ("numpy/" + name, form, stream, path, N,
                           statistics.median(theirs) * 1e3, median * 1e3,
                           statistics.median(theirs) / median, min(theirs) / fastest,
                           "" if not differ else "  DIFFERS" if reference else "  (numpy's bits differ)"))
                    sys.stdout.flush()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
