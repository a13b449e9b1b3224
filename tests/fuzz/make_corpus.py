#!/usr/bin/env python3
"""Writes the seed inputs of tests/fuzz/corpus in the layout fuzz_call.hpp
decodes: the edge cases of every plug-in, one call a file. Files whose names
start with "finding-" are reduced fuzz findings and are left alone."""

import math
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"
# The plugin rows of plugins/catalog.txt in order: the decoder picks a plug-in by its row.
ROWS = [line.split()[1:3] for line in
        (HERE.parents[1] / "plugins" / "catalog.txt").read_text().splitlines()
        if line.startswith("plugin ")]
PLUGINS = [name for name, _ in ROWS]
TWO_OPERAND = [name for name, operands in ROWS if operands == "2"]
NUMERIC = ["double", "single", "int8", "uint8", "int16", "uint16", "int32", "uint32", "int64",
           "uint64"]
LOGICAL, CHAR, CELL, STRUCT, HANDLE, SPARSE, EXTENDED, MALFORMED, OTHER = range(10, 19)
MALFORMED_NAMES = ["field-unset", "field-wrong-class", "first-dim-not-10", "struct-not-object",
                   "one-by-two-object", "other-field-first", "nested-object", "empty-object"]
CAP = 1024


def shape(dims, least):
    assert least <= len(dims) <= least + 14 and all(0 <= d < 8 for d in dims)
    assert math.prod(dims) <= CAP
    return bytes([len(dims) - least, *dims])


def pattern(data):
    assert len(data) < 256
    return bytes([len(data)]) + bytes(data)


def payload(real, imag):
    return pattern(real) + (pattern(imag) if imag is not None else b"")


def head(kind, imag, variant=0):
    return bytes([kind, (variant << 1) | (imag is not None)])


def numeric(cls, dims, real=b"", imag=None):
    return head(NUMERIC.index(cls), imag) + shape(dims, 2) + payload(real, imag)


def doubles(*values):
    return b"".join(struct.pack("<d", v) for v in values)


def ext80(x):
    """The x87 80-bit encoding of a double value, exactly."""
    if isinstance(x, bytes):
        return x
    sign = 0x8000 if math.copysign(1, x) < 0 else 0
    if x == 0:
        return bytes(8) + struct.pack("<H", sign)
    if math.isinf(x):
        return struct.pack("<QH", 1 << 63, sign | 0x7FFF)
    if math.isnan(x):
        return struct.pack("<QH", 3 << 62, sign | 0x7FFF)
    m, e = math.frexp(abs(x))
    return struct.pack("<QH", int(m * 2**64), sign | (e - 1 + 16383))


def values(*xs):
    return b"".join(ext80(x) for x in xs)


def storage(dims, real, imag):
    return shape(dims, 1) + payload(real, imag)


def extended(dims, real=b"", imag=None):
    return head(EXTENDED, imag) + storage(dims, real, imag)


def malformed(variant, dims=(3, 1), real=b"", imag=None, extra=None):
    out = head(MALFORMED, imag, variant)
    if variant == 0 or variant == 7:
        return out
    if extra is not None:
        out += bytes([extra])
    return out + storage(list(dims), real, imag)


def container(kind, dims, mask=b"\x01"):
    return head(kind, None) + shape(dims, 2) + pattern(mask)


def other_object(name_index, dims=(3, 1), real=b""):
    return head(OTHER, None, name_index) + storage(list(dims), real, None)


def call(plugin, nlhs, *args):
    return bytes([PLUGINS.index(plugin), nlhs, len(args)]) + b"".join(args)


def within(budget, data):
    """The call with a memory budget of (budget - 1)^2 bytes of host blocks."""
    assert 0 < budget < 256
    return data + bytes([budget])


def memory_seeds(data):
    """One call under budgets that refuse allocations early, later, and never."""
    return {"memory-%d" % b: within(b, data) for b in (1, 6, 12, 18, 255)}


# Distinct small integers as 80-bit values: 1, 2, ... , 6.
SIX = values(1, 2, 3, 4, 5, 6)
THREE = values(3, 4, 0)
MAX_FINITE = struct.pack("<QH", (1 << 64) - 1, 0x7FFE)
SMALLEST_DENORMAL = struct.pack("<QH", 1, 0)
PSEUDO_DENORMAL = struct.pack("<QH", 1 << 63, 0)
UNNORMAL = struct.pack("<QH", 1 << 62, 0x3FFF)
SIGNALLING_NAN = struct.pack("<QH", (1 << 63) | 1, 0x7FFF)
PSEUDO_INFINITY = struct.pack("<QH", 0, 0x7FFF)
ONE_PLUS_ULP = struct.pack("<QH", (1 << 63) | 1, 0x3FFF)
HALF_ULP = values(2.0**-64)


def two_operand_seeds(p):
    seeds = {}
    v = extended
    seeds["columns"] = call(p, 1, numeric("double", [3, 1], doubles(1, 2, 3)),
                            numeric("double", [3, 1], doubles(4, 5, 6)))
    seeds["single-with-many"] = call(p, 1, v([3, 1], SIX), v([3, 4], SIX))
    seeds["many-with-single"] = call(p, 1, v([3, 4], SIX), v([3, 1], SIX))
    seeds["same-shape"] = call(p, 1, v([3, 2, 2], SIX), v([3, 2, 2], values(7, 8, 9)))
    seeds["storage-list-of-two"] = call(p, 1, v([3], SIX), v([3, 1], SIX))
    seeds["same-count-other-list"] = call(p, 1, v([3, 4], SIX), v([3, 2, 2], SIX))
    seeds["counts-differ"] = call(p, 1, v([3, 4], SIX), v([3, 5], SIX))
    seeds["trailing-one-differs"] = call(p, 1, v([3, 2, 1], SIX), v([3, 2], SIX))
    seeds["long-list"] = call(p, 1, v([3] + [1] * 14, SIX), v([3, 2] + [1] * 13, SIX))
    seeds["zero-in-middle"] = call(p, 1, v([3, 0, 4]), v([2, 2], SIX))
    seeds["rows"] = call(p, 1, numeric("double", [1, 3], doubles(1, 2, 3)),
                         numeric("double", [1, 3], doubles(1, 2, 3)))
    seeds["first-empty"] = call(p, 1, v([3, 0]), numeric("double", [2, 2], doubles(1)))
    seeds["second-empty"] = call(p, 1, numeric("double", [2, 2], doubles(1)), v([3, 0]))
    seeds["both-empty"] = call(p, 0, numeric("double", [0, 0]), v([0, 0]))
    seeds["first-complex-single"] = call(p, 1, v([3, 1], SIX, values(-0.0, 1, 2)),
                                         v([3, 4], SIX))
    seeds["second-complex-single"] = call(p, 1, v([3, 4], SIX), v([3, 1], SIX, values(-0.0, 1)))
    seeds["both-complex"] = call(p, 1, v([3, 2], SIX, values(1, -1)), v([3, 2], SIX, THREE))
    seeds["complex-zero-imaginary"] = call(p, 1, numeric("double", [3, 2], doubles(1, 2),
                                                         doubles(0)), v([3, 2], SIX))
    seeds["unusual-encodings"] = call(p, 1, v([3, 3], MAX_FINITE + values(math.inf, -math.inf) +
                                     SIGNALLING_NAN + UNNORMAL + PSEUDO_DENORMAL),
                             v([3, 3], MAX_FINITE + values(-math.inf, 0) + PSEUDO_INFINITY +
                               SMALLEST_DENORMAL + ONE_PLUS_ULP))
    seeds["rounding-ties"] = call(p, 1, v([3, 1], values(1, 1, 1)), v([3, 1], HALF_ULP))
    seeds["double-edge-values"] = call(p, 1, numeric("double", [3, 2],
                                                  doubles(-0.0, math.inf, math.nan, 5e-324)),
                                    v([3, 1], SIX))
    seeds["integer-extremes"] = call(
        p, 1, numeric("uint32", [3, 1], struct.pack("<3I", 2**32 - 1, 2**31, 0)),
        numeric("int32", [3, 1], struct.pack("<3i", -2**31, 2**31 - 1, -1)))
    seeds["short-extremes"] = call(p, 1, numeric("int16", [3, 2], struct.pack("<2h", -32768, 7)),
                                   numeric("uint16", [3, 2], struct.pack("<H", 65535)))
    seeds["byte-extremes"] = call(p, 1, numeric("int8", [3, 1], bytes([0x80, 0x7F, 0xFF])),
                                  numeric("uint8", [3, 1], bytes([0xFF, 0, 1])))
    seeds["single-tenth"] = call(p, 1, numeric("single", [3, 1], struct.pack("<f", 0.1)),
                                 numeric("single", [3, 1], struct.pack("<f", -3.5),
                                         struct.pack("<f", 2)))
    seeds["complex-integers"] = call(p, 1, numeric("int16", [3, 1], struct.pack("<h", 3),
                                                   struct.pack("<h", -4)),
                                     numeric("uint8", [3, 2], b"\x05", b"\x06"))
    seeds["chars"] = call(p, 1, numeric("uint16", [3, 1], b"a\0b\0c\0"),
                          head(CHAR, None) + shape([3, 1], 2) + pattern(b"x\0y\0z\0"))
    seeds["char-row"] = call(p, 1, head(CHAR, None) + shape([1, 3], 2) + pattern(b"abc\0"),
                             v([3, 1], SIX))
    seeds["sparse"] = call(p, 1, head(SPARSE, None) + shape([3, 2], 2) +
                           pattern(b"\x01" + doubles(2.5)), v([3, 1], SIX))
    seeds["sparse-complex"] = call(p, 1, v([3, 1], SIX), head(SPARSE, b"") + shape([3, 1], 2) +
                                   payload(b"\x01" + doubles(1) + b"\x00", doubles(-2)))
    seeds["sparse-empty"] = call(p, 1, head(SPARSE, None) + shape([0, 3], 2) + pattern(b""),
                                 v([3, 1], SIX))
    for cls in ("int64", "uint64"):
        seeds[cls] = call(p, 1, v([3, 1], SIX), numeric(cls, [3, 1], struct.pack("<q", 1)))
        seeds[cls + "-empty"] = call(p, 1, numeric(cls, [0, 1]), v([3, 1], SIX))
    seeds["logical"] = call(p, 1, head(LOGICAL, None) + shape([3, 1], 2) + pattern(b"\x01"),
                            v([3, 1], SIX))
    seeds["logical-empty"] = call(p, 1, head(LOGICAL, None) + shape([0, 0], 2) + pattern(b""),
                                  v([3, 1], SIX))
    seeds["cell"] = call(p, 1, container(CELL, [3, 1]), v([3, 1], SIX))
    seeds["cell-empty"] = call(p, 1, v([3, 1], SIX), container(CELL, [0, 3]))
    seeds["struct"] = call(p, 1, container(STRUCT, [1, 1]), v([3, 1], SIX))
    seeds["struct-empty"] = call(p, 1, container(STRUCT, [1, 0]), v([3, 1], SIX))
    seeds["function-handle"] = call(p, 1, v([3, 1], SIX), head(HANDLE, None))
    seeds["bad-first-empty-second"] = call(p, 1, head(HANDLE, None), v([3, 0]))
    for i in range(4):
        seeds["other-class-%d" % i] = call(p, 1, other_object(i), v([3, 1], SIX))
    for i, name in enumerate(MALFORMED_NAMES):
        extra = {1: 0, 2: 9}.get(i)
        seeds["first-" + name] = call(p, 1, malformed(i, (3, 1), SIX, extra=extra),
                                      v([3, 1], SIX))
        seeds["second-" + name] = call(p, 1, v([3, 2], SIX),
                                       malformed(i, (3, 2), SIX, values(1), extra=extra))
    seeds["wrong-class-complex"] = call(p, 1, malformed(1, (3, 1), doubles(1), doubles(2), 1),
                                        v([3, 1], SIX))
    seeds["first-dim-zero"] = call(p, 1, malformed(2, (3, 1), SIX, extra=0), v([3, 1], SIX))
    seeds["first-dim-31"] = call(p, 1, v([3, 1], SIX), malformed(2, (3, 2), SIX, extra=31))
    seeds.update(memory_seeds(call(p, 1, numeric("double", [3, 2], doubles(1, 2), doubles(3)),
                                   numeric("int16", [3, 2], struct.pack("<h", 5),
                                           struct.pack("<h", -6)))))
    return seeds


def scalar_operand_seeds(p):
    """Calls whose second operand is laid out as scalars (one value an item, the
    vector axis of length 1): the shapes a scaling plug-in pairs, which a
    plug-in of two vector operands refuses."""
    v = extended
    seeds = {}
    seeds["vector-with-scalars"] = call(p, 1, v([3, 1], SIX), v([1, 4], SIX))
    seeds["vectors-with-scalar"] = call(p, 1, v([3, 4], SIX), v([1, 1], values(2)))
    seeds["vectors-with-scalars"] = call(p, 1, v([3, 2, 2], SIX), v([1, 2, 2], SIX))
    seeds["arrangements-differ"] = call(p, 1, v([3, 4], SIX), v([1, 2, 2], SIX))
    seeds["scalar-axis-3"] = call(p, 1, v([3, 4], SIX), v([3, 4], SIX))
    seeds["scalars-column"] = call(p, 1, v([3, 1], SIX), numeric("double", [4, 1], doubles(2)))
    seeds["complex-scalars"] = call(p, 1, v([3, 2], SIX), v([1, 2], SIX, values(-1)))
    seeds["complex-vector-single-scalar"] = call(p, 1, v([3, 3], SIX, THREE),
                                                 numeric("double", [1, 1], doubles(math.inf)))
    seeds["long-arrangement"] = call(p, 1, v([3, 2] + [1] * 13, SIX), v([1, 2] + [1] * 13, SIX))
    return seeds


def measure_seeds(p):
    v = extended
    seeds = {
        "three-four-zero": call(p, 1, v([3, 1], THREE)),
        "complex": call(p, 1, v([3, 1], values(3, 0, 0), values(4, 0, 0))),
        "many": call(p, 1, v([3, 4], SIX)),
        "three-dims": call(p, 0, v([3, 2, 5], SIX, values(1))),
        "storage-list-of-two": call(p, 1, v([3], SIX)),
        "long-list": call(p, 1, v([3] + [1] * 13 + [2], SIX)),
        "no-vectors": call(p, 1, v([3, 0])),
        "empty-storage": call(p, 1, v([0, 0])),
        "row": call(p, 1, v([1, 3], SIX)),
        "huge-and-tiny": call(p, 1, v([3, 2], MAX_FINITE + values(1e300, 1) + SMALLEST_DENORMAL +
                                      PSEUDO_DENORMAL + UNNORMAL)),
        "unusual-encodings": call(p, 1, v([3, 2], SIGNALLING_NAN + PSEUDO_INFINITY +
                                 values(math.inf, -math.inf, math.nan, -0.0))),
        "plain-double": call(p, 1, numeric("double", [3, 1], doubles(1, 2, 3))),
        "plain-struct": call(p, 1, container(STRUCT, [1, 2])),
        "plain-struct-unset": call(p, 1, container(STRUCT, [1, 1], b"\x00")),
        "cell": call(p, 1, container(CELL, [3, 1])),
        "function-handle": call(p, 1, head(HANDLE, None)),
        "sparse": call(p, 1, head(SPARSE, None) + shape([3, 1], 2) + pattern(b"\x01")),
    }
    for i in range(4):
        seeds["other-class-%d" % i] = call(p, 1, other_object(i, (3, 2), SIX))
    for i, name in enumerate(MALFORMED_NAMES):
        extra = {1: 5, 2: 1}.get(i)
        seeds[name] = call(p, 1, malformed(i, (3, 2), SIX, extra=extra))
        seeds[name + "-complex"] = call(p, 1, malformed(i, (3, 1), SIX, values(2), extra=extra))
    seeds["first-dim-3"] = call(p, 1, malformed(2, (3, 1), SIX, extra=3))
    seeds["first-dim-30"] = call(p, 1, malformed(2, (3, 7), SIX, extra=30))
    seeds["wrong-class-int8-like"] = call(p, 1, malformed(1, (3, 2), SIX, extra=2))
    seeds.update(memory_seeds(call(p, 1, v([3, 4], SIX, THREE))))
    return seeds


def frame_seeds(p, operands):
    arg = extended([3, 1], SIX)
    seeds = {
        "banner": call(p, 0),
        "banner-one-output": call(p, 1),
        "no-arguments-two-outputs": call(p, 2),
        "two-outputs": call(p, 2, *([arg] * operands)),
        "too-many-arguments": call(p, 1, *([arg] * (operands + 1))),
    }
    if operands == 2:
        seeds["one-argument"] = call(p, 1, arg)
        seeds["three-arguments-two-outputs"] = call(p, 2, arg, arg, arg)
    return seeds


def main():
    CORPUS.mkdir(exist_ok=True)
    for old in CORPUS.iterdir():
        if not old.name.startswith("finding-"):
            old.unlink()
    for p in PLUGINS:
        operands = 2 if p in TWO_OPERAND else 1
        seeds = frame_seeds(p, operands)
        if operands == 2:
            seeds.update(two_operand_seeds(p))
            seeds.update(scalar_operand_seeds(p))
        else:
            seeds.update(measure_seeds(p))
        for name, data in seeds.items():
            (CORPUS / ("%s-%s" % (p, name))).write_bytes(data)


if __name__ == "__main__":
    main()
