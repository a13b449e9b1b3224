#!/usr/bin/python3
"""The .npy files the readers are tested on, as numpy writes them, and the
check of the files our writers made, as numpy loads them.

  npy_cases.py write DIR     writes DIR/*.npy and DIR/cases.txt, one line a file:
                               read NAME D1xD2x... real|complex HEX...
                               refuse NAME PHRASE...
                             HEX: each value's bytes 0 to 9 as numpy holds them
                             after its own cast to long double, column-major,
                             the real parts then the imaginary ones.
  npy_cases.py check DIR     reads DIR/written.txt (lines as `read` above, NAME
                             a file our writer made) and loads each with numpy;
                             prints every difference, exits 1 on any.
  npy_cases.py runner MEXRUN ECHO DIR
                             writes the cases into DIR, shows each through
                             `MEXRUN --hex ECHO "npy('FILE')"` (ECHO a plug-in
                             that returns its operand) against the bits numpy
                             holds, checks each refusal's usage line, saves
                             every file read with --save and checks the copies.

Run with Debian's /usr/bin/python3, whose numpy long double is the x87 format.
"""
import os
import shutil
import subprocess
import sys

import numpy as np

LD = np.longdouble
CLD = np.clongdouble
assert np.finfo(LD).nmant == 63, "numpy's long double here is not the x87 format"

rng = np.random.default_rng(20261226)


def slot(pattern):
    """A 16-byte slot of a long double: the 10-byte pattern (20 hex digits,
    bytes 0..9), then 6 padding bytes of garbage, as numpy may leave them."""
    return bytes.fromhex(pattern) + bytes(rng.integers(0, 256, 6, dtype=np.uint8))


def raw(patterns, imaginary=None):
    """Long doubles of the patterns; complex ones when imaginary patterns are given."""
    if imaginary is None:
        return np.frombuffer(b"".join(map(slot, patterns)), dtype=LD).copy()
    data = b"".join(slot(re) + slot(im) for re, im in zip(patterns, imaginary))
    return np.frombuffer(data, dtype=CLD).copy()


# Values the unit gives special treatment, each as its bytes 0 to 9.
SPECIAL_PATTERNS = [
    "00000000000000000000",  # +0
    "00000000000000000080",  # -0
    "0000000000000080FF3F",  # 1
    "0000000000000080FF7F",  # +Inf
    "0000000000000080FFFF",  # -Inf
    "00000000000000C0FFFF",  # the default NaN
    "01000000000000A0FF7F",  # a signalling NaN with a payload
    "FFFFFFFFFFFFFFFFFF7F",  # the largest quiet NaN payload
    "01000000000000000000",  # the smallest denormal
    "FFFFFFFFFFFFFF7F0080",  # the largest negative denormal
    "00000000000000800000",  # a pseudo-denormal
    "00000000000000400140",  # an unnormal
    "0000000000000000FF7F",  # a pseudo-infinity (integer bit clear)
    "FFFFFFFFFFFFFFFFFE7F",  # the largest finite value
    "00000000000000800100",  # the smallest normal
]


def float_values(dtype, n):
    """n values of a plain float type: specials, denormals, then random bits."""
    info = np.finfo(dtype)
    specials = [0.0, -0.0, 1.0, -1.5, np.inf, -np.inf, np.nan, -np.nan, info.max, -info.max,
                info.tiny, info.smallest_subnormal, -info.smallest_subnormal * 3]
    values = np.array(specials, dtype=dtype)
    bits = np.dtype(dtype).itemsize * 8
    randoms = rng.integers(0, 2**bits, n, dtype=np.uint64).astype(f"u{bits // 8}")
    values = np.concatenate([values, randoms.view(dtype)])
    return np.resize(values, n)


def integer_values(dtype, n):
    info = np.iinfo(dtype)
    ends = np.array([info.min, info.max, 0, 1, info.min + 1, info.max - 1], dtype=dtype)
    randoms = rng.integers(info.min, info.max, n, dtype=dtype, endpoint=True)
    return np.resize(np.concatenate([ends, randoms]), n)


def long_double_patterns(n):
    randoms = [bytes(rng.integers(0, 256, 10, dtype=np.uint8)).hex() for _ in range(n)]
    return (SPECIAL_PATTERNS + randoms)[:n]


def values_of(descr, n):
    if descr == "<f16":
        return raw(long_double_patterns(n))
    if descr == "<c32":
        return raw(long_double_patterns(n), long_double_patterns(n)[::-1])
    kind, size = descr[1], int(descr[2:])
    if kind == "f":
        return float_values(np.dtype(descr), n)
    if kind == "c":
        part = np.dtype(f"<f{size // 2}")
        values = np.empty(n, dtype=descr)
        values.real = float_values(part, n)
        values.imag = float_values(part, n)[::-1]
        return values
    return integer_values(np.dtype(descr), n)


def hex_of(values):
    """Bytes 0 to 9 of each value after numpy's cast to long double, in the
    array's column-major order."""
    flat = np.asarray(values).flatten(order="F")
    wide = flat.astype(CLD if np.iscomplexobj(flat) else LD)
    slots = wide.view(np.uint8).reshape(-1, 16)
    parts = [slots[0::2], slots[1::2]] if np.iscomplexobj(flat) else [slots]
    return [bytes(slot[:10]).hex().upper() for part in parts for slot in part]


def matlab_dims(shape):
    dims = list(shape) + [1] * (2 - len(shape))
    while len(dims) > 2 and dims[-1] == 1:
        dims.pop()
    return "x".join(str(d) for d in dims)


SHAPES = {
    "<f16": [(), (1,), (0,), (3, 0), (3, 7), (2, 3, 4), (4, 1, 1), (2, 1, 3, 2)],
    "<c32": [(), (0,), (3, 5), (2, 2, 3)],
}
PLAIN = ["<f8", "<c16", "<f4", "<c8", "|i1", "|u1", "<i2", "<u2", "<i4", "<u4", "<i8", "<u8"]


def write(directory):
    lines = []

    def save(name, array, fortran=False):
        array = np.asfortranarray(array) if fortran else np.ascontiguousarray(array)
        np.save(os.path.join(directory, name), array)
        kind = "complex" if np.iscomplexobj(array) else "real"
        lines.append(" ".join(["read", name + ".npy", matlab_dims(array.shape), kind] +
                              hex_of(array)))

    for descr, shapes in SHAPES.items():
        for shape in shapes:
            n = int(np.prod(shape))
            for fortran in (False, True) if len(shape) >= 2 and n > 0 else (False,):
                name = f"{descr[1:]}_{'x'.join(map(str, shape)) or 'scalar'}_{'F' if fortran else 'C'}"
                save(name, values_of(descr, n).reshape(shape), fortran)
    for descr in PLAIN:
        for shape, fortran in [((3, 5), False), ((2, 3, 2), True), ((0, 2), False)]:
            name = f"{descr[1:]}_{'x'.join(map(str, shape))}_{'F' if fortran else 'C'}"
            save(name, values_of(descr, int(np.prod(shape))).reshape(shape), fortran)

    def refuse(name, data, *phrase):
        with open(os.path.join(directory, name), "wb") as f:
            f.write(data)
        lines.append(" ".join(["refuse", name] + list(phrase)))

    def npy_bytes(array, **options):
        path = os.path.join(directory, "scratch.npy")
        np.save(path, array, **options)
        with open(path, "rb") as f:
            data = f.read()
        os.remove(path)
        return data

    good = npy_bytes(values_of("<f16", 6).reshape(2, 3))
    refuse("big_endian.npy", npy_bytes(np.arange(3, dtype=">f8")), "big-endian")
    refuse("object.npy", npy_bytes(np.array([1, "a"], dtype=object), allow_pickle=True),
           "an object array")
    refuse("structured.npy", npy_bytes(np.zeros(3, dtype=[("a", "<f8")])), "a structured array")
    refuse("half.npy", npy_bytes(np.zeros(3, dtype="<f2")), "elements of type '<f2'")
    refuse("bool.npy", npy_bytes(np.zeros(3, dtype="|b1")), "elements of type '|b1'")
    refuse("text.npy", npy_bytes(np.array(["abc"])), "elements of type '<U3'")
    refuse("cut.npy", good[:-5], "truncated: its data takes 96 bytes, it holds 91")
    refuse("cut_header.npy", good[:40], "truncated in its header")
    refuse("trailing.npy", good + bytes(16), "16 bytes after its data")
    refuse("version4.npy", good[:6] + b"\x04" + good[7:], "format version 4.0")
    refuse("empty.npy", b"", "not a .npy file")
    refuse("not_npy.npy", b"x = [1 2 3]\n", "not a .npy file")
    refuse("bad_key.npy", good.replace(b"'shape'", b"'shapf'"), "the header key 'shapf'")
    # Version 2.0 gives 4 bytes of length; more than a 1.0 header can hold is refused.
    body = b"{'descr': '<f16', 'fortran_order': False, 'shape': (0,), }"
    body += b" " * (70000 - len(body) - 1) + b"\n"
    refuse("long_header.npy", b"\x93NUMPY\x02\x00" + len(body).to_bytes(4, "little") + body,
           "a header of 70000 bytes, longer than the 65535")
    # Twice the machine's memory, sparse: refused by its size, never read.
    memory = os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE")
    count = 2 * memory // 16
    header = npy_bytes(np.zeros(0, dtype=LD))
    text = header[10:].decode().replace("(0,)", f"({count},)")
    text = text[:text.index("}") + 1]
    text += " " * ((64 - (10 + len(text) + 1) % 64) % 64) + "\n"
    huge = os.path.join(directory, "huge.npy")
    with open(huge, "wb") as f:
        f.write(b"\x93NUMPY\x01\x00" + len(text).to_bytes(2, "little") + text.encode())
        f.truncate(10 + len(text) + 16 * count)
    lines.append("refuse huge.npy more than the memory there is to read it into")

    with open(os.path.join(directory, "cases.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def check(directory):
    failures = []
    with open(os.path.join(directory, "written.txt")) as f:
        entries = [line.split() for line in f if line.strip()]
    for _, name, dims, kind, *expected in entries:
        path = os.path.join(directory, name)
        array = np.load(path)
        want = "<c32" if kind == "complex" else "<f16"
        if array.dtype.str != want:
            failures.append(f"{name}: dtype {array.dtype.str}, expected {want}")
            continue
        if matlab_dims(array.shape) != dims or array.ndim < 2:
            failures.append(f"{name}: shape {array.shape}, expected {dims}")
        if hex_of(array) != expected:
            failures.append(f"{name}: values {hex_of(array)}, expected {expected}")
        # Every slot's padding is zero in the file itself.
        with open(path, "rb") as f:
            data = f.read()
        offset = len(data) - array.size * array.dtype.itemsize
        slots = np.frombuffer(data[offset:], dtype=np.uint8).reshape(-1, 16)
        if slots[:, 10:].any():
            failures.append(f"{name}: padding bytes that are not zero")
    print("\n".join(failures) if failures else f"{len(entries)} files load as written")
    return 1 if failures or not entries else 0


def runner(mexrun, echo, directory):
    shutil.rmtree(directory, ignore_errors=True)
    os.makedirs(directory)
    write(directory)
    failures = []
    written = []
    with open(os.path.join(directory, "cases.txt")) as f:
        entries = [line.split() for line in f if line.strip()]
    for kind, name, *rest in entries:
        path = os.path.join(directory, name)
        saved = "saved_" + name
        words = [mexrun, "--hex", "--save", os.path.join(directory, saved), echo, f"npy('{path}')"]
        run = subprocess.run(words, capture_output=True, text=True)
        if kind == "refuse":
            if run.returncode != 2 or not run.stderr.startswith("mexrun: operand 1 ") or \
                    f"{path}: " not in run.stderr or " ".join(rest) not in run.stderr:
                failures.append(f"{name}: exit {run.returncode}, {run.stderr!r}")
            continue
        dims, part, *expected = rest
        n = len(expected) // (2 if part == "complex" else 1)
        rows = [f"#{h}" + (f" #{expected[n + i]}" if part == "complex" else "")
                for i, h in enumerate(expected[:n])]
        shown = "\n".join([f"extended {dims} {part}"] + rows) + "\n"
        if run.returncode != 0 or run.stdout != shown:
            failures.append(f"{name}: exit {run.returncode}, {run.stderr!r}, shown {run.stdout!r}")
        written.append(" ".join(["read", saved, dims, part] + expected))
    with open(os.path.join(directory, "written.txt"), "w") as f:
        f.write("\n".join(written) + "\n")
    print("\n".join(failures) if failures else f"{len(entries)} files shown as numpy holds them")
    status = 1 if failures or check(directory) else 0
    if status == 0:
        shutil.rmtree(directory)  # the sparse file of twice the memory among them
    return status


if __name__ == "__main__":
    np.seterr(all="ignore")  # the casts of signalling NaNs
    if len(sys.argv) == 3 and sys.argv[1] == "write":
        write(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "check":
        sys.exit(check(sys.argv[2]))
    elif len(sys.argv) == 5 and sys.argv[1] == "runner":
        sys.exit(runner(*sys.argv[2:]))
    else:
        sys.exit(__doc__)
