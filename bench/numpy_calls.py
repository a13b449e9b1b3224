#!/usr/bin/python3
"""The numpy yardstick: quomar, tagsel and perrik on 10^6 vectors against the
same sums and products in numpy's long double (the x87 format on x86-64), ratio
numpy time / ours (above 1: ours faster).

    bench/numpy_calls.py [--calls K] [--rounds R] MEXRUN [ARITHMETIC ...]

Each ARITHMETIC (default: the unset default, then simd) is one XV_ARITHMETIC;
XV_NUMPY_N, when set, is the vector count instead (a quick run of the script).
The operands are made once in numpy and handed to mexrun as .npy files, so both
sides compute on the same values, on three streams: ones (the rows recorded
first), random signs (full 64-bit significands, exponents over [-16, 16]) and
the signed stream with one value in 64 a special (zeros, infinities, NaNs,
subnormals, the largest and smallest normals).

A round times numpy, then us: numpy's median of K repetitions of the
expression after one warm-up (the arrays made beforehand, the result allocated
and freed each time), ours the median of `MEXRUN --bench K` (one warm-up, then
K whole calls through the runner's host with the operands already in extended
storage, each call's result allocated and freed). K is 10 and R 5 unless given.
A row shows the medians over the rounds of both sides' times and of the rounds'
ratios, the range of those ratios, and the ratio of each side's fastest call
(the best estimate of a quiet machine). Every round's result must equal numpy's
bit for bit (the ten bytes of each value); a difference is reported and the
exit status is 1. numpy sums perrik's products left to right, ((a0 b0 + a1 b1)
+ a2 b2), as perrik does; the einsum row is a faster numpy form, marked where
its own bits differ from the sum of terms (then it is no fair comparison).
The column (kept) is numpy's time for the same form writing into a result
made once, its arithmetic without the allocation, for reference only: the
ratio compares whole calls.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

N = int(os.environ.get("XV_NUMPY_N", "1000000"))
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


def kept(ufunc):
    """The form writing into a result made once (numpy's arithmetic alone)."""
    def form(a, b):
        out = np.empty(np.broadcast(a, b).shape, dtype=np.longdouble)
        return lambda: ufunc(a, b, out=out)
    return form


def dot_terms_kept(a, b):
    out = np.empty(a.shape[1:], dtype=np.longdouble)
    term = np.empty_like(out)

    def run():
        np.multiply(a[0], b[0], out=out)
        for k in (1, 2):
            np.multiply(a[k], b[k], out=term)
            np.add(out, term, out=out)
    return run


def dot_einsum_kept(a, b):
    out = np.empty(a.shape[1:], dtype=np.longdouble)
    return lambda: np.einsum("ij,ij->j", a, b, out=out)


# (command, numpy form, expression, the same into a result made once, operand
# indices into the stream's arrays, whether the form is the reference our bits
# must equal)
ROWS = [
    ("quomar", "a + b", lambda a, b: a + b, kept(np.add), (0, 1), True),
    ("tagsel", "a * s", lambda a, s: a * s, kept(np.multiply), (0, 2), True),
    ("perrik", "terms", dot_terms, dot_terms_kept, (0, 1), True),
    ("perrik", "einsum", dot_einsum, dot_einsum_kept, (0, 1), False),
]


def median_seconds(run, calls):
    """The median and fastest seconds of K calls of run after one warm-up, and
    its result."""
    result = run()
    seconds = []
    for _ in range(calls):
        start = time.perf_counter()
        run()
        seconds.append(time.perf_counter() - start)
    return statistics.median(seconds), min(seconds), result


def ours_run(mexrun, name, files, arithmetic, calls, saved):
    """The median and fastest seconds of K calls after one warm-up, and the
    result."""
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
    return float(found.group(2)), float(found.group(1)), np.load(saved)


def differing(got, expected):
    got = got.reshape(expected.shape)
    return int(np.any(extended_bytes(got) != extended_bytes(expected), axis=1).sum())


def main():
    args = sys.argv[1:]
    calls, rounds = 10, 5
    while args[:1] in (["--calls"], ["--rounds"]) and len(args) > 1:
        if args[0] == "--calls":
            calls = int(args[1])
        else:
            rounds = int(args[1])
        args = args[2:]
    if not args:
        sys.exit(__doc__)
    mexrun = args[0]
    arithmetics = args[1:] or ["", "simd"]
    print("%-15s %-7s %-9s %-8s %8s %9s %9s %9s %6s %11s %7s" %
          ("numpy", "form", "stream", "path", "N", "numpy ms", "(kept)", "ours ms", "ratio",
           "rounds", "fastest"))
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        saved = os.path.join(folder, "result.npy")
        for stream, arrays in streams():
            files = []
            for k, values in enumerate(arrays):
                files.append(os.path.join(folder, "%s%d.npy" % (stream, k)))
                np.save(files[-1], values)
            for name, form, expression, kept_form, picked, reference in ROWS:
                operands = [arrays[k] for k in picked]
                for arithmetic in arithmetics:
                    theirs, kept_times, ours, ratios, differ = [], [], [], [], 0
                    fastest = [float("inf"), float("inf")]
                    # Rounds of both sides in turn, so that a busy moment of the
                    # machine weighs on one round's ratio, not on one side.
                    for _ in range(rounds):
                        numpy_median, numpy_fastest, expected = median_seconds(
                            lambda: expression(*operands), calls)
                        kept_times.append(median_seconds(kept_form(*operands), calls)[0])
                        our_median, our_fastest, got = ours_run(
                            mexrun, name, [files[k] for k in picked], arithmetic, calls, saved)
                        fastest = [min(fastest[0], numpy_fastest), min(fastest[1], our_fastest)]
                        differ = max(differ, differing(got, expected))
                        theirs.append(numpy_median)
                        ours.append(our_median)
                        ratios.append(numpy_median / our_median)
                    path = arithmetic or "default"
                    note = ""
                    if differ and reference:
                        failed = True
                        note = "  DIFFERS"
                        print("numpy/%s %s %s %s: %d values differ from numpy's" %
                              (name, form, stream, path, differ), file=sys.stderr)
                    elif differ:
                        note = "  (numpy's bits differ)"
                    print("%-15s %-7s %-9s %-8s %8d %9.3f %9.3f %9.3f %6.2f %5.2f-%5.2f %7.2f%s" %
                          ("numpy/" + name, form, stream, path, N, statistics.median(theirs) * 1e3,
                           statistics.median(kept_times) * 1e3, statistics.median(ours) * 1e3,
                           statistics.median(ratios), min(ratios), max(ratios),
                           fastest[0] / fastest[1], note))
                    sys.stdout.flush()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
