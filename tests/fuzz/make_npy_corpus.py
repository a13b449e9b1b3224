#!/usr/bin/python3
"""Writes the .npy fuzz seeds into npy_corpus/: the small files of the readers'
own test cases (tests/npy/npy_cases.py), numpy's files and the refused ones.
Run with Debian's /usr/bin/python3 (python3-numpy)."""
import os
import shutil
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "npy"))
import npy_cases  # noqa: E402

corpus = os.path.join(here, "npy_corpus")
shutil.rmtree(corpus, ignore_errors=True)
os.makedirs(corpus)
with tempfile.TemporaryDirectory() as scratch:
    npy_cases.write(scratch)
    for name in sorted(os.listdir(scratch)):
        path = os.path.join(scratch, name)
        if name.endswith(".npy") and os.path.getsize(path) <= 1024:
            shutil.copy(path, os.path.join(corpus, name[:-4]))
