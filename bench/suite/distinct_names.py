"""Growth in distinct names: the plug-in's read and check of the sample
transfer with n distinct element names, which no lookup keyed by names may
make cost more than about n log n. Each name is unknown to the form and gives
a finding of its own (feldUnbekannt), so the rows compare growth, not
distinct names against repeated ones.

Two shapes of document: n distinct fields in one group, and n distinct
groups each holding one field. The cost is the instruction count of the
read and check under callgrind (the stable figure on a shared machine; CPU
time also counts the cache misses other processes cause), one process per
point, a few at a time.

Run alone: distinct_names.py BUILD ROOT
"""

import concurrent.futures
import os
import subprocess
import sys

POINTS = (12500, 25000, 50000, 100000, 200000)
LIMIT = 6.0  # cost at 4n / cost at n; 4 is linear
PARALLEL = 4
ERRORS_FOUND = 610001002

SHAPES = (
    ("fields in one group", "<Allg>", "<X%07d>1</X%07d>"),
    ("groups of one field", "<USt2A>", "<G%07d><v>1</v></G%07d>"),
)


def with_names(sample, after, pattern, names):
    """The sample with `names` elements of the pattern right after the tag."""
    at = sample.index(after) + len(after)
    return sample[:at] + "".join(pattern % (i, i) for i in range(names)) + sample[at:]


def check_instructions(tool, document):
    """Instructions of one read and check of the document."""
    out_file = document + ".callgrind"
    result = subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                             "--toggle-collect=krv_bench_checked", "--callgrind-out-file=" + out_file, tool, document,
                             "1"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise SystemExit("failed: %s %s\n%s" % (tool, document, result.stderr))
    if '"result": %d' % ERRORS_FOUND not in result.stdout:
        raise SystemExit("%s did not answer %d: %s" % (document, ERRORS_FOUND, result.stdout))
    total = None
    with open(out_file, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("totals:") or line.startswith("summary:"):
                total = int(line.split()[1])
    os.remove(out_file)
    if total is None:
        raise SystemExit("callgrind wrote no totals for " + document)
    return total


def growth_rows(tool, sample, directory, log=lambda text: None):
    """One table row per shape: the largest ratio of the cost at 4n to that at n."""
    os.makedirs(directory, exist_ok=True)
    files = {}
    for _, after, pattern in SHAPES:
        for n in POINTS:
            files[after, n] = os.path.join(directory, "names_%s_%d.xml" % (after.strip("<>").lower(), n))
            with open(files[after, n], "w", encoding="utf-8") as out:
                out.write(with_names(sample, after, pattern, n))
    log("bench: growth in distinct names (callgrind, %d documents)" % len(files))
    with concurrent.futures.ThreadPoolExecutor(PARALLEL) as pool:
        # The largest first, so that the pool ends together.
        keys = sorted(files, key=lambda key: -key[1])
        cost = dict(zip(keys, pool.map(lambda key: check_instructions(tool, files[key]), keys)))
    rows = []
    for text, after, _ in SHAPES:
        ratios = {n: cost[after, 4 * n] / cost[after, n] for n in POINTS if 4 * n in POINTS}
        worst = max(ratios.values())
        figures = "; ".join("%s: %.0fM" % ("{:,}".format(n), cost[after, n] / 1e6) for n in POINTS)
        figures += " instr; 4n/n from " + ", ".join("{:,}: {:.2f}".format(n, r) for n, r in ratios.items())
        rows.append(["growth in distinct names (%s): read+check at 4n / n" % text, "%.2fx" % worst,
                     "<= %gx" % LIMIT, figures, worst <= LIMIT])
    for path in files.values():
        os.remove(path)
    return rows


if __name__ == "__main__":
    build, root = sys.argv[1], sys.argv[2]
    with open(os.path.join(root, "examples/Transfer_USt2A_2022_vollstaendig.xml"), encoding="utf-8") as f:
        sample_text = f.read()
    for row in growth_rows(os.path.join(build, "bench", "krv_bench_check_growth"), sample_text,
                           os.path.join(build, "bench-inputs"), lambda text: print(text, file=sys.stderr)):
        print(" | ".join(str(cell) for cell in row))
