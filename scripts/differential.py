#!/usr/bin/env python3
"""Differential run: the same generated transfer documents through two builds of the plug-in.

Documents are mutations of the shipped samples (values changed, emptied or removed, unknown
fields added, annex FV businesses repeated, headers altered), made from a fixed seed. Each is
checked by one substitute host with each plug-in in three modes (full, test case, errors only),
with the JSON report and the enriched output. Standard output, standard error, exit status, JSON
and enriched document must be equal byte for byte; only the TeleNummer, random by design, is
masked. Exit status 0 when every run agrees, 1 otherwise (the first differences are printed).
"""

import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

MODES = {"voll": [], "testfall": ["--testfall", "--testdatum", "20230315120000"], "fehler": ["--ohne-hinweise"]}

LEAF = re.compile(r"<(E\d{7})>([^<]*)</\1>")
FV_BLOCK = re.compile(r"(<FV>.*?</FV>)", re.S)

VALUES = [
    "", " ", "0", "1", "-1", "+5", "12", "12,5", "12,50", "-0,01", "1.000,00", "99999999999,99",
    "9223372036854775807", "abc", "1a", "2022", "01.01.2022", "31.12.2022", "30.02.2022",
    "20220101", "X", "Isar\u00e4hafen", " f\u00fchrend", "nachlaufend ", "a&amp;b", "&lt;tag&gt;",
    "DE123456789", "ATU12345678", "DE89370400440532013000", "COBADEFFXXX", "a@b.de", "2", "3",
    "x" * 300,
]


def mutate(text, rng):
    leaves = list(LEAF.finditer(text))
    edits = []
    for _ in range(rng.randint(1, 6)):
        kind = rng.random()
        m = rng.choice(leaves)
        if kind < 0.6:
            edits.append((m.start(2), m.end(2), rng.choice(VALUES)))
        elif kind < 0.75:
            edits.append((m.start(), m.end(), ""))
        elif kind < 0.85:
            edits.append((m.end(), m.end(), "<E%07d>1</E%07d>" % ((n := rng.randint(3000000, 3999999)), n)))
        else:
            edits.append((m.start(2), m.end(2), m.group(2) + rng.choice(["0", ",00", " ", "1"])))
    edits.sort(key=lambda e: e[0], reverse=True)
    last = None
    for start, end, new in edits:
        if last is not None and end > last:
            continue
        text = text[:start] + new + text[end:]
        last = start
    if rng.random() < 0.15:
        fv = FV_BLOCK.search(text)
        if fv:
            text = text[:fv.end()] + fv.group(1) * rng.choice([1, 2, 5]) + text[fv.end():]
    if rng.random() < 0.05:
        text = text.replace("<Info>Jahreserklaerung 2022</Info>", "<Info>#!x</Info>", 1)
    return text


def generate(root, count, seed, directory, prefix="Transfer_"):
    """The shipped samples whose names begin with `prefix` and `count` mutations of them, written to
    `directory`; answers the file names."""
    samples = [os.path.join(root, "examples", n) for n in sorted(os.listdir(os.path.join(root, "examples")))
               if n.startswith(prefix) and n.endswith(".xml")]
    texts = [open(p, encoding="utf-8").read() for p in samples]
    rng = random.Random(seed)
    names = []
    for i, p in enumerate(samples):
        names.append(os.path.basename(p))
        shutil.copy(p, os.path.join(directory, names[-1]))
    for i in range(count):
        name = "gen_%04d.xml" % i
        with open(os.path.join(directory, name), "w", encoding="utf-8") as f:
            f.write(mutate(rng.choice(texts), rng))
        names.append(name)
    return names


TELE = [re.compile(r"(<TeleNummer>)[^<]*(</TeleNummer>)"), re.compile(r"(TeleNummer: )\S*()"),
        re.compile(r'("teleNummern": \{)[^}]*(\})')]


def masked(data):
    text = data.decode("utf-8", "replace")
    for pattern in TELE:
        text = pattern.sub(r"\1#\2", text)
    return text


def run_one(host, plugin, workdir, name, mode):
    for f in ("r.json", "o.xml"):
        if os.path.exists(os.path.join(workdir, f)):
            os.remove(os.path.join(workdir, f))
    proc = subprocess.run([host, "--plugin", plugin, name, "--json", "r.json", "--output", "o.xml"] + MODES[mode],
                          cwd=workdir, capture_output=True, timeout=120)
    parts = {"stdout": proc.stdout, "stderr": proc.stderr, "exit": str(proc.returncode).encode()}
    for f in ("r.json", "o.xml"):
        path = os.path.join(workdir, f)
        parts[f] = open(path, "rb").read() if os.path.exists(path) else b"<missing>"
    return {k: masked(v) for k, v in parts.items()}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--base", required=True, help="build folder (or plug-in .so) of the reference")
    ap.add_argument("--new", required=True, help="build folder (or plug-in .so) under test")
    ap.add_argument("--host", help="substitute host binary (default: the one of --new)")
    ap.add_argument("--count", type=int, default=300)
    ap.add_argument("--seed", type=int, default=47)
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = ap.parse_args()

    def plugin(p):
        return p if p.endswith(".so") else os.path.join(p, "libtobrik_2022.so")

    host = os.path.abspath(args.host or os.path.join(args.new, "host", "olva_subhost"))
    base, new = os.path.abspath(plugin(args.base)), os.path.abspath(plugin(args.new))
    work = tempfile.mkdtemp(prefix="krv_differential_")
    try:
        names = generate(args.root, args.count, args.seed, work)
        jobs = [(name, mode) for name in names for mode in MODES]

        def compare(job):
            name, mode = job
            slot = os.path.join(work, "run_%s_%s" % (name, mode))
            os.mkdir(slot)
            shutil.copy(os.path.join(work, name), slot)
            a = run_one(host, base, slot, name, mode)
            b = run_one(host, new, slot, name, mode)
            shutil.rmtree(slot, ignore_errors=True)
            return job, [key for key in a if a[key] != b[key]]

        runs = differences = 0
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for (name, mode), keys in pool.map(compare, jobs):
                runs += 1
                if keys:
                    differences += 1
                    if differences <= 10:
                        kept = os.path.join(tempfile.gettempdir(), "diff_" + name)
                        shutil.copy(os.path.join(work, name), kept)
                        print("DIFFERENT %s %s %s (kept as %s)" % (name, mode, ",".join(keys), kept))
        print("%d documents x %d modes: %d runs, %d differ" % (len(names), len(MODES), runs, differences))
        return 1 if differences else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
