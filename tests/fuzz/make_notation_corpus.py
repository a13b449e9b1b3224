#!/usr/bin/env python3
"""Writes the seed inputs of tests/fuzz/notation_corpus: one operand text a file,
taken from the operands and expected values of the vector files (each plug-in's
plugins/*/*.vec and tests/vectors/*.vec), from the
operands the README shows, and a few texts at the reader's limits. Files whose
names start with "finding-" are reduced fuzz findings and are left alone."""

import hashlib
import pathlib
import re
import shlex

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT / "tests" / "fuzz" / "notation_corpus"
OPENERS = {"(": ")", "[": "]", "{": "}"}


def top_level_arguments(call):
    """The operands of PLUGIN(A, B, ...), split at the commas outside any nesting."""
    inner = call[call.index("(") + 1:call.rindex(")")]
    parts, depth, quoted, start = [], 0, False, 0
    for i, c in enumerate(inner):
        if c == "'":
            quoted = not quoted
        elif quoted:
            continue
        elif c in OPENERS:
            depth += 1
        elif c in OPENERS.values():
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(inner[start:i])
            start = i + 1
    parts.append(inner[start:])
    return [p.strip() for p in parts if p.strip()]


def vector_operands():
    for path in sorted([*ROOT.glob("plugins/*/*.vec"), *ROOT.glob("tests/vectors/*.vec")]):
        for line in path.read_text().splitlines():
            if line.startswith("#") or "->" not in line:
                continue
            call, outcome = line.split("->", 1)
            yield from top_level_arguments(call.strip())
            expected = outcome.split("  #", 1)[0].strip()
            if not expected.startswith("error:"):
                yield expected


def readme_operands():
    text = (ROOT / "README.md").read_text()
    for line in text.splitlines():
        # The examples, not the usage line.
        if line.startswith("build/bin/mexrun ") and "PLUGIN" not in line:
            words = [w for w in shlex.split(line) if not w.startswith("-")]
            yield from words[2:]
    section = text[text.index("Operands are written"):text.index("## Building")]
    for span in re.findall(r"`([^`]+)`", section):
        if not span.startswith("mexrun"):
            yield span


def limit_operands():
    yield "[" * 256 + "1" + "]" * 256
    yield "[" * 257 + "1" + "]" * 257
    yield "{struct('a',((" * 64 + "1" + ")))}" * 64
    yield "-" * 300 + "1"
    yield "1" + "+1" * 300
    yield "zeros(3,1e12)"
    yield "zeros(1e7,1e7,1e7)"
    yield "cell(1e10, 1e10)"
    yield "reshape([], 4294967296, 4294967296)"
    # Storage written by hand: any ten-byte pattern, real and complex.
    yield "object('extended', int8(reshape([-128 127 0 1 -1 64 -64 3 5 7], 10, 1)))"
    yield "object('extended', complex(int8(zeros(10, 2)), int8(ones(10, 2))))"
    yield "extended([#0000000000000000FF3F #00000000000000800000 #0100000000000080FF7F "
    "#0000000000000000FF7F #0000000000000040FF7F #01000000000000000000])"
    yield "extended([1 2; 3 4], [-0 Inf; -Inf NaN])"
    yield "extended(0x1.8p-16400)"
    yield "{1, 'a'; @sin, struct('f', sparse([0 1]))}"


def main():
    CORPUS.mkdir(parents=True, exist_ok=True)
    for old in CORPUS.iterdir():
        if not old.name.startswith("finding-"):
            old.unlink()
    seen = set()
    for origin, operands in (("vector", vector_operands()), ("readme", readme_operands()),
                             ("limit", limit_operands())):
        for operand in operands:
            if operand in seen:
                continue
            seen.add(operand)
            digest = hashlib.sha1(operand.encode()).hexdigest()[:12]
            (CORPUS / f"{origin}-{digest}").write_text(operand)
    print(f"{len(seen)} seeds in {CORPUS}")


if __name__ == "__main__":
    main()
