#!/usr/bin/env python3
"""Makes the seed corpora of the result-file fuzz targets.

    fuzz/make_result_corpus.py RESULTGEN [CORPUS_DIR]

RESULTGEN is the kelmir-resultgen tool of a build; CORPUS_DIR defaults to
fuzz/corpus. Each seed is a bundle as the targets read it (fuzz/ResultFuzz.h):
8 bytes of choices, then per file its index in the target's list of
extensions, its length (4 bytes, little-endian) and its bytes. The files come
from kelmir-resultgen for the fuzz targets' fixed model (6 nodes; 6 elements:
two beam-columns, a truss, a damper, a panel and a joint), whole, split into
numbered parts, cut short, or made for a model of another size; a few text
files hold the cases the text readers must skip or cut.
"""
import os
import struct
import subprocess
import sys
import tempfile

NODE_FILES = [".ZEMLOR", ".showNode", ".showNode1", ".showNode2", ".showNode3"]
ELEMENT_FILES = [".ZEMLOR", ".showElem", ".showElem1", ".showElem2", ".showElem3"]
MODE_FILES = [".showMode"]
TEXT_FILES = [".ZEMLOR", ".ENERGY", ".SectionX", ".SectionY", ".SectionZ", ".EIGEN"]

NODES = 6
ELEMENTS = 6


def choices(*values):
    """8 bytes of choices from (format, value) pairs packed little-endian."""
    data = b"".join(struct.pack("<" + f, v) for f, v in values)
    return data.ljust(8, b"\0")[:8]


def bundle(head, files, extensions):
    out = bytearray(head)
    for suffix, data in files:
        out += bytes([extensions.index(suffix)]) + struct.pack("<I", len(data)) + data
    return bytes(out)


def generate(tool, args):
    """Runs the generator in a fresh folder; gives {suffix: bytes}."""
    with tempfile.TemporaryDirectory() as folder:
        stem = os.path.join(folder, "FRAME")
        subprocess.run([tool, stem] + args, check=True)
        files = {}
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                files[name[len("FRAME"):]] = f.read()
        return files


def write(corpus, target, name, data):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def pick(files, extensions):
    return [(s, files[s]) for s in extensions if s in files]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    tool = sys.argv[1]
    corpus = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "corpus")

    # Node histories: choices budget (B), step (h, signed around 32768),
    # scale (h, the same), dof and response (B), node (B).
    node_head = choices(("B", 0), ("H", 32768 + 2), ("H", 32768 + 500), ("B", 1), ("B", 3))
    split_head = choices(("B", 1), ("H", 32768 + 3), ("H", 32768 + 20), ("B", 8), ("B", 7))
    node_cases = {
        "whole": (node_head, ["--header", "3", "--nodes", str(NODES)]),
        "parts": (split_head, ["--header", "3", "--nodes", str(NODES), "--budget", "1"]),
        "parts_and_whole": (split_head, ["--header", "3", "--nodes", str(NODES), "--budget", "1", "--both"]),
        "part_missing": (split_head, ["--header", "3", "--nodes", str(NODES), "--budget", "1", "--omit", ".showNode2"]),
        "cut": (node_head, ["--header", "2", "--nodes", str(NODES), "--cut", ".showNode:100"]),
        "other_model": (node_head, ["--header", "2", "--nodes", str(NODES + 1)]),
        "short_header": (node_head, ["--header", "2", "--nodes", str(NODES), "--header-bytes", "3"]),
    }
    for name, (head, args) in node_cases.items():
        write(corpus, "node_history", name, bundle(head, pick(generate(tool, args), NODE_FILES), NODE_FILES))

    # Element histories: choices budget (B), step (H), state (B), standard
    # size (H, signed, in 64ths), plot page and element (B), plot choices (B).
    elem_head = choices(("B", 0), ("H", 32768 + 1), ("B", 1), ("H", 32768 + 32), ("B", 0), ("B", 0x21))
    elem_split = choices(("B", 10), ("H", 32768 + 2), ("B", 4), ("H", 32768 - 32), ("B", 9), ("B", 0x02))
    elem_cases = {
        "whole": (elem_head, ["--header", "0,2", "--elements", str(ELEMENTS)]),
        "parts": (elem_split, ["--header", "0,2", "--elements", str(ELEMENTS), "--budget", "10"]),
        "cut": (elem_head, ["--header", "0,1", "--elements", str(ELEMENTS), "--cut", ".showElem:1600"]),
        "other_model": (elem_split, ["--header", "0,1", "--elements", str(ELEMENTS - 1)]),
    }
    for name, (head, args) in elem_cases.items():
        write(corpus, "element_history", name,
              bundle(head, pick(generate(tool, args), ELEMENT_FILES), ELEMENT_FILES))

    # Mode shapes: choices mode (H), scale (H), dof (B), node (B).
    mode_head = choices(("H", 32768 + 2), ("H", 32768 + 20), ("B", 3), ("B", 2))
    mode_cases = {
        "two_modes": ["--nodes", str(NODES), "--modes", "2"],
        "one_mode": ["--nodes", str(NODES), "--modes", "1"],
        "other_model": ["--nodes", str(NODES + 1), "--modes", "1"],
    }
    for name, args in mode_cases.items():
        write(corpus, "mode_shape", name, bundle(mode_head, pick(generate(tool, args), MODE_FILES), MODE_FILES))

    # Text results: choices force group (B), energy group (B).
    text_head = choices(("B", 0), ("B", 0x21))
    generated = generate(tool, ["--header", "0,0,4,4", "--text", "--energy-groups", "EG1,EG2",
                                "--force-groups", "FG1,FG2"])
    write(corpus, "text_results", "generated", bundle(text_head, pick(generated, TEXT_FILES), TEXT_FILES))
    short = generate(tool, ["--header", "0,0,9,9", "--text", "--energy-groups", "EG1"])
    write(corpus, "text_results", "fewer_rows", bundle(text_head, pick(short, TEXT_FILES), TEXT_FILES))
    # Rows the readers skip or cut: titles after a bracketed line, a data
    # row that begins with a sign, commas and tabs between words, a line
    # longer than the line buffer, CR LF line ends, a word beyond the titles.
    energy = ("ENERGY HISTORY\r\n(units)\r\nTime  Unbalanced  Input  Kinetic  Damping  Strain\r\n"
              "sec  Energy  Energy  Energy  Energy  Energy\r\n-1 0 0 0 0 0\r\n"
              "0.5,1,, 2\t3 ,4,5\r\n1.0 2 3 4 5 6 7\r\n" + "9" * 2100 + "\r\n1.5 1e39 -2 3 4 5\r\n")
    group = ("FORCE GROUP HISTORY X\nTime/Step  Group-FG1\n= skipped\n0.5  1  2  3\n1.0  4\n"
             "STOP" + "x" * 2100 + "\n2.0 5\n")
    eigen = "Mode Period\n1 0.5\nAlpha Beta 0.005 2.5\n"
    header = struct.pack("<iiii", 0, 0, 3, 3)
    write(corpus, "text_results", "hand_rows",
          bundle(text_head, [(".ZEMLOR", header), (".ENERGY", energy.encode()), (".SectionX", group.encode()),
                             (".EIGEN", eigen.encode())], TEXT_FILES))


if __name__ == "__main__":
    main()
