#!/usr/bin/env python3
"""Measures the speed and memory goals on a Release build and prints one table.

Called by scripts/bench after the build. Instruction counts (callgrind, over
runs after two warm-up runs) are the primary figure. Wall-clock ratios come
from one interleaved run of the measuring driver: the paths run in turn,
round by round, and a ratio is the median of the per-round ratios. The bare
parses use the product's own kept readers and pooled parser memory. Heap
allocations are counted by the measuring driver's malloc hook.

The table is the list ROWS of row functions: each takes the Bench and
returns rows; a new row is a new function in that list.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

import callgrind
import distinct_names

SAMPLE_PAYLOAD = "examples/USt2A_2022_vollstaendig.xml"
SAMPLE_TRANSFER = "examples/Transfer_USt2A_2022_vollstaendig.xml"

# Growth points over valid documents: a base, n and 3n. The form holds at
# most 99 represented businesses in annex FV.
FV_POINTS = (1, 33, 99)
FINDING_POINTS = (1, 33, 99)  # faulty businesses among 99
LARGE_BLOCKS = 600
LARGE_VALUE_BYTES = 20 * 1024 * 1024


def log(text):
    print(text, file=sys.stderr, flush=True)


# ---------------------------------------------------------------- inputs
# Each works on a payload and on a transfer document alike.


def with_fv_businesses(document, businesses, faulty=0):
    """The document with `businesses` represented businesses in annex FV of
    1000 each and their total in the sum field; the first `faulty` of them
    carry the amount with a plus sign, a formal fault each."""
    einz = re.findall(r"<Einz>.*?</Einz>", document, re.S)
    if not einz:
        raise SystemExit("the sample has no annex FV businesses")
    rows = []
    for i in range(businesses):
        amount = "+1000" if i < faulty else "1000"
        rows.append(re.sub(r"<E3300204>\d+</E3300204>", "<E3300204>%s</E3300204>" % amount, einz[i % len(einz)]))
    start = document.index(einz[0])
    end = document.index(einz[-1]) + len(einz[-1])
    document = document[:start] + "\n".join(rows) + document[end:]
    return re.sub(r"<E3300301>\d+</E3300301>", "<E3300301>%d</E3300301>" % (1000 * businesses), document)


def with_annex_un(document):
    """The document of a business established abroad, with annex UN (bank
    details and the refund procedure); valid as the sample is."""
    for old, new in (("<Fiskalvertr>", "<Im_Ausl_ans_Unt><E3001402>1</E3001402></Im_Ausl_ans_Unt><Fiskalvertr>"),
                     ("<FV>", "<UN><Allg><Bank><E3201001>DE02120300000000202051</E3201001><E3200901>Deutsche "
                              "Kreditbank Berlin</E3200901><E3200904>X</E3200904></Bank></Allg><VoSt_Verguet_BZSt>"
                              "<E3201101>2</E3201101></VoSt_Verguet_BZSt></UN><FV>")):
        if document.count(old) != 1:
            raise SystemExit("the sample does not hold %s once" % old)
        document = document.replace(old, new)
    return document


def with_blocks(transfer, blocks):
    """The transfer with its block repeated, each with its own ticket."""
    match = re.search(r"[ \t]*<Nutzdatenblock>.*?</Nutzdatenblock>\n?", transfer, re.S)
    if not match:
        raise SystemExit("the sample transfer has no block")
    block = match.group(0)
    copies = [block.replace("USt-2022-0001", "USt-2022-%06d" % (i + 1)) for i in range(blocks)]
    return transfer[: match.start()] + "".join(copies) + transfer[match.end():]


def write_inputs(directory, root):
    """The documents of the table by name: payload_* and transfer_*."""
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(root, SAMPLE_PAYLOAD), encoding="utf-8") as f:
        payload = f.read()
    with open(os.path.join(root, SAMPLE_TRANSFER), encoding="utf-8") as f:
        transfer = f.read()
    files = {"payload_sample": os.path.join(root, SAMPLE_PAYLOAD),
             "transfer_sample": os.path.join(root, SAMPLE_TRANSFER)}

    def put(name, text):
        files[name] = os.path.join(directory, name + ".xml")
        with open(files[name], "w", encoding="utf-8") as out:
            out.write(text)

    for kind, text in (("payload", payload), ("transfer", transfer)):
        for n in FV_POINTS:
            put("%s_fv%d" % (kind, n), with_fv_businesses(text, n))
        put("%s_un" % kind, with_annex_un(text))
    for k in FINDING_POINTS:
        put("transfer_faulty%d" % k, with_fv_businesses(transfer, FV_POINTS[-1], k))
    put("transfer_blocks%d" % LARGE_BLOCKS, with_blocks(transfer, LARGE_BLOCKS))
    # One word without a blank: the print layout must not hold a line break candidate per character.
    put("transfer_large_value", transfer.replace("Maximilianstraße 20", "W" * LARGE_VALUE_BYTES, 1))
    return files


# ---------------------------------------------------------------- measuring


def run(command, **kwargs):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kwargs)
    if result.returncode != 0:
        raise SystemExit("failed: %s\n%s%s" % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


# The interleaved wall-clock run: (name, path of the driver, document).
WALL_PATHS = (("parse_payload", "parse-payload", "payload_sample"),
              ("validate", "validate", "payload_sample"),
              ("libxml", "libxml", "payload_sample"),
              ("parse_transfer", "parse-transfer", "transfer_sample"),
              ("pipeline", "pipeline", "transfer_sample"))


class Bench:
    """The measurements, each taken when a row first asks for it."""

    def __init__(self, args, tools, inputs, workdir):
        self.args = args
        self.tools = tools
        self.inputs = inputs
        self.workdir = workdir
        self._ir = {}
        self._wall = None

    def measure(self, path, document, runs, warmups):
        """One run of the measuring driver: allocations and wall time per run."""
        out = run([self.tools["measure"], path, self.inputs[document], str(runs), str(warmups)])
        return json.loads(out.strip().splitlines()[-1])

    def ir(self, path, document, runs=None, warmups=2):
        """Instructions per run under callgrind, counted inside the measured runs only."""
        runs = runs or self.args.callgrind_runs
        key = (path, document, runs, warmups)
        if key not in self._ir:
            log("bench: callgrind %s %s" % (path, document))
            out_file = os.path.join(self.workdir, "callgrind.%s.%d.out" % (path, os.getpid()))
            run(["valgrind", "--tool=callgrind", "--collect-atstart=no", "--toggle-collect=krv_bench_measured",
                 "--callgrind-out-file=" + out_file, self.tools["measure"], path, self.inputs[document], str(runs),
                 str(warmups)])
            self._ir[key] = callgrind.total_instructions(out_file, path) / runs
        return self._ir[key]

    def wall_rounds(self):
        """Wall time per run of every path of WALL_PATHS, per round."""
        if self._wall is None:
            log("bench: interleaved wall clock (%d rounds of %d runs)" % (self.args.rounds, self.args.round_runs))
            command = [self.tools["measure"], "interleave", str(self.args.rounds), str(self.args.round_runs)]
            for _, path, document in WALL_PATHS:
                command += [path, self.inputs[document]]
            data = json.loads(run(command).strip().splitlines()[-1])
            names = [name for name, _, _ in WALL_PATHS]
            self._wall = {name: [r[i] for r in data["rounds_us"]] for i, name in enumerate(names)}
        return self._wall

    def wall(self, name):
        """Median wall time per run in microseconds."""
        return statistics.median(self.wall_rounds()[name])

    def wall_ratios(self, name, base):
        """The per-round ratios, sorted."""
        rounds = self.wall_rounds()
        return sorted(a / b for a, b in zip(rounds[name], rounds[base]))

    def wall_ratio(self, name, base):
        """Median of the per-round ratios."""
        return statistics.median(self.wall_ratios(name, base))

    def peak_rss_mb(self, document):
        """Peak resident memory of the substitute host checking the document."""
        out = run([self.tools["peak_rss"], self.tools["host"], "--plugin", self.tools["plugin"], "--set",
                   "host.log.datei=/dev/null", self.inputs[document]], stdin=subprocess.DEVNULL)
        kilobytes, status = (int(x) for x in out.split())
        if status not in (0, 1, 2):  # 2: the VAT pipeline refuses several blocks
            raise SystemExit("the host failed on %s with status %d" % (document, status))
        return kilobytes / 1024.0

    def size_mb(self, document):
        return os.path.getsize(self.inputs[document]) / (1024.0 * 1024.0)


# ---------------------------------------------------------------- rows


def ratio_row(goal, measured, limit, detail):
    return [goal, "%.2fx" % measured, "<= %gx" % limit, detail, measured <= limit]


def fmt_count(n):
    return "{:,.0f}".format(n)


def instruction_ratio_row(b, text, path, base_path, document, base_document, limit):
    a = b.ir(path, document)
    base = b.ir(base_path, base_document)
    return ratio_row(text + ", instructions", a / base, limit, "%s / %s instr" % (fmt_count(a), fmt_count(base)))


def wall_ratio_row(b, text, name, base, limit):
    ratios = b.wall_ratios(name, base)
    quartiles = statistics.quantiles(ratios, n=4)
    return ratio_row(text + ", wall (interleaved, median of rounds)", b.wall_ratio(name, base), limit,
                     "%.1f / %.1f us; rounds %.2f-%.2fx (quartiles)" % (b.wall(name), b.wall(base), quartiles[0],
                                                                      quartiles[2]))


def rows_sample_ratios(b):
    rows = []
    for text, path, base_path, document, base_document, limit in (
            ("validator path / bare SAX parse of the payload", "validate", "parse-payload", "payload_sample",
             "payload_sample", 1.5),
            ("pipeline / bare SAX parse of the transfer", "pipeline", "parse-transfer", "transfer_sample",
             "transfer_sample", 2.5)):
        rows.append(instruction_ratio_row(b, text, path, base_path, document, base_document, limit))
        rows.append(wall_ratio_row(b, text, path.replace("-", "_"), base_path.replace("-", "_"), limit))
    return rows


def rows_throughput(b):
    per_second = 1e6 / b.wall("pipeline")
    return [["returns per second through the data-processing service", "{:,.0f}/s".format(per_second),
             ">= 5,000/s", "%.1f us per return (median)" % b.wall("pipeline"), per_second >= 5000]]


def rows_libxml(b):
    text = "validator path / libxml2 parse + schema validation of the payload"
    return [instruction_ratio_row(b, text, "validate", "libxml", "payload_sample", "payload_sample", 1.0),
            wall_ratio_row(b, text, "validate", "libxml", 1.0)]


def rows_first_call(b):
    processes = b.args.fresh_processes
    log("bench: first call in %d fresh processes" % processes)
    times, loads = [], []
    for _ in range(processes):
        r = b.measure("pipeline", "transfer_sample", 1, 0)
        if r["result"] != 0:
            raise SystemExit("the first call on the sample answered %d" % r["result"])
        times.append(r["run_us"])
        loads.append(r["setup_us"])
    first_us, load_us = statistics.median(times), statistics.median(loads)
    return [["first read+process+write after loading the plug-in", "%.2f ms" % (first_us / 1000.0), "<= 5 ms",
             "median of %d processes; %s instr; loading %.1f ms" % (
                 processes, fmt_count(b.ir("pipeline", "transfer_sample", 1, 0)), load_us / 1000.0),
             first_us <= 5000]]


def rows_allocations(b):
    log("bench: heap allocations")
    allocs = {(path, document): b.measure(path, document, 20, 2)["allocations"]
              for path, document in (("parse-payload", "payload_sample"), ("validate", "payload_sample"),
                                     ("parse-transfer", "transfer_sample"), ("pipeline", "transfer_sample"))}
    validate = allocs[("validate", "payload_sample")]
    parse = allocs[("parse-payload", "payload_sample")]
    return [ratio_row("heap allocations per validation / bare parse", validate / parse, 2,
                      "%s / %s; pipeline %s / transfer parse %s" % (
                          fmt_count(validate), fmt_count(parse), fmt_count(allocs[("pipeline", "transfer_sample")]),
                          fmt_count(allocs[("parse-transfer", "transfer_sample")])))]


def rows_memory(b):
    log("bench: peak memory of the substitute host")
    rows = []
    for document, text in (("transfer_sample", "the sample"),
                           ("transfer_fv%d" % FV_POINTS[-1], "%d FV businesses" % FV_POINTS[-1])):
        rss = b.peak_rss_mb(document)
        rows.append(["peak memory of the substitute host, %s" % text, "%.1f MB" % rss, "< 32 MB",
                     "maximum resident set size", rss < 32])
    document = "transfer_blocks%d" % LARGE_BLOCKS
    rss, size = b.peak_rss_mb(document), b.size_mb(document)
    rows.append(ratio_row("peak memory / document size, %d blocks" % LARGE_BLOCKS, rss / size, 20,
                          "%.1f MB for %.1f MB" % (rss, size)))
    return rows


def rows_print_memory(b):
    """Peak memory of the substitute host printing (--pdf) a return whose adviser's street holds
    LARGE_VALUE_BYTES, beyond that of printing the sample (the loaded plug-in), per byte of the document."""
    log("bench: peak memory of printing")
    pdfs = os.path.join(b.workdir, "pdf")

    def peak_mb(document):
        shutil.rmtree(pdfs, ignore_errors=True)
        out = run([b.tools["peak_rss"], b.tools["host"], "--plugin", b.tools["plugin"], "--set",
                   "host.log.datei=/dev/null", "--pdf", pdfs, b.inputs[document]], stdin=subprocess.DEVNULL)
        kilobytes, status = (int(x) for x in out.split())
        if status not in (0, 1) or not os.path.isdir(pdfs) or not os.listdir(pdfs):
            raise SystemExit("the host did not print %s (status %d)" % (document, status))
        return kilobytes / 1024.0

    base, large = peak_mb("transfer_sample"), peak_mb("transfer_large_value")
    size = b.size_mb("transfer_large_value")
    shutil.rmtree(pdfs, ignore_errors=True)
    return [ratio_row("print: peak memory beyond the loaded plug-in / document size, %d MB value"
                      % (LARGE_VALUE_BYTES // (1024 * 1024)), (large - base) / size, 20,
                      "%.1f MB for %.1f MB; sample %.1f MB" % (large, size, base))]


def growth_row(b, text, documents, points, unit):
    """Cost per added unit from n to 3n against that from the base to n (1: linear)."""
    base, n, n3 = (b.ir("pipeline", d, 1) for d in documents)
    first = (n - base) / (points[1] - points[0])
    second = (n3 - n) / (points[2] - points[1])
    return ratio_row("growth in %s: pipeline cost per %s %d..%d / %d..%d" % (
        text, unit, points[1], points[2], points[0], points[1]), second / first, 1.25,
        "%s / %s instr per %s" % (fmt_count(second), fmt_count(first), unit))


def rows_growth(b):
    fv, un = "_fv%d" % FV_POINTS[-1], "_un"
    return [
        growth_row(b, "FV businesses (valid)", ["transfer_fv%d" % n for n in FV_POINTS], FV_POINTS, "business"),
        growth_row(b, "findings (99 FV businesses)", ["transfer_faulty%d" % k for k in FINDING_POINTS],
                   FINDING_POINTS, "finding"),
        instruction_ratio_row(b, "validator path / bare payload parse, %d FV businesses" % FV_POINTS[-1],
                              "validate", "parse-payload", "payload" + fv, "payload" + fv, 1.5),
        instruction_ratio_row(b, "validator path / bare payload parse, with annex UN", "validate", "parse-payload",
                              "payload" + un, "payload" + un, 1.5),
        instruction_ratio_row(b, "pipeline / bare transfer parse, %d FV businesses" % FV_POINTS[-1], "pipeline",
                              "parse-transfer", "transfer" + fv, "transfer" + fv, 2.5),
        instruction_ratio_row(b, "pipeline / bare transfer parse, with annex UN", "pipeline", "parse-transfer",
                              "transfer" + un, "transfer" + un, 2.5),
    ]


# The substitute host's own cost.
HOST_THREADS = 8
HOST_FINDINGS_BUSINESSES = 1224  # about 4,500 findings: four per business beyond the 99 allowed


def rows_host_cost(b, pairs=5, runs=1000, callgrind_runs=2):
    """Returns per CPU second on eight threads against one, and the host's text
    report per finding against the check through the plug-in (the JSON
    report's cost beside it)."""
    tool = os.path.join(b.args.build, "bench", "krv_bench_host")
    plugin = b.tools["plugin"]
    transfer = b.inputs["transfer_sample"]
    findings_doc = os.path.join(b.workdir, "host_findings.xml")
    with open(transfer, encoding="utf-8") as f:
        sample = f.read()
    with open(findings_doc, "w", encoding="utf-8") as out:
        out.write(with_fv_businesses(sample, HOST_FINDINGS_BUSINESSES))

    log("bench: the host on 1 and %d threads (%d interleaved pairs)" % (HOST_THREADS, pairs))
    per_return = {1: [], HOST_THREADS: []}
    for _ in range(pairs):
        for threads in (1, HOST_THREADS):
            r = json.loads(run([tool, "threads", plugin, transfer, str(runs), str(threads)]).strip().splitlines()[-1])
            if r["failed"]:
                raise SystemExit("%d of the host's requests failed" % r["failed"])
            per_return[threads].append(r["cpu_s"] / r["returns"])
    one = statistics.median(per_return[1])
    many = statistics.median(per_return[HOST_THREADS])
    ratio = one / many  # returns per CPU second on many threads / on one

    log("bench: the host's cost per finding (callgrind)")
    counted = {}
    for part in ("checking", "text", "json"):
        out_file = os.path.join(b.workdir, "callgrind.host.%s.out" % part)
        out = run(["valgrind", "--tool=callgrind", "--collect-atstart=no", "--toggle-collect=krv_bench_host_" + part,
                   "--callgrind-out-file=" + out_file, tool, "findings", plugin, findings_doc, str(callgrind_runs)])
        findings = json.loads(out.strip().splitlines()[-1])["findings"]
        counted[part] = callgrind.total_instructions(out_file, "the host's " + part) / callgrind_runs / findings
    host_per_plugin = counted["text"] / counted["checking"]
    return [
        ["returns per CPU second, %d threads / 1, through the host's API (log file, default level)" % HOST_THREADS,
         "%.0f%%" % (100 * ratio), ">= 90%", "%.0f / %.0f us CPU per return (medians)" % (many * 1e6, one * 1e6),
         ratio >= 0.9],
        ["host's cost per finding: its text report / the check through the plug-in",
         "%.2fx" % host_per_plugin, "<= 1x",
         "%s / %s instr per finding, %d findings; JSON report %s" % (
             fmt_count(counted["text"]), fmt_count(counted["checking"]), findings, fmt_count(counted["json"])),
         host_per_plugin <= 1],
    ]


def rows_distinct_names(b):
    with open(b.inputs["transfer_sample"], encoding="utf-8") as f:
        sample = f.read()
    return distinct_names.growth_rows(b.tools["check_growth"], sample, os.path.join(b.workdir, "names"), log)


ROWS = [rows_sample_ratios, rows_throughput, rows_libxml, rows_first_call, rows_allocations, rows_memory,
        rows_print_memory, rows_growth, rows_distinct_names, rows_host_cost]


# ---------------------------------------------------------------- table


def print_table(rows):
    header = ["goal", "measured", "target", "figures", "status"]
    table = [header] + [[c if not isinstance(c, bool) else ("met" if c else "NOT met") for c in row] for row in rows]
    widths = [max(len(row[i]) for row in table) for i in range(len(header))]
    line = "+-" + "-+-".join("-" * w for w in widths) + "-+"
    print(line)
    for i, row in enumerate(table):
        print("| " + " | ".join(cell.ljust(w) for cell, w in zip(row, widths)) + " |")
        if i == 0:
            print(line)
    print(line)


def build_note(build):
    """How the measured tree was built, from its CMake cache."""
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        cache = dict(re.findall(r"^(KRV_PROFILE\w*):\w+=(.*)$", f.read(), re.M))
    if cache.get("KRV_PROFILE") != "use":
        return "Built without profile feedback."
    lto = ", the plug-in linked with link-time optimization" if cache.get("KRV_PROFILE_LTO") == "ON" else ""
    return "Built with profile feedback (gcc -fprofile-use, trained by scripts/profile_training.py)%s." % lto


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--rounds", type=int, default=401, help="rounds of the interleaved wall-clock run")
    parser.add_argument("--round-runs", type=int, default=20, help="runs per path and round")
    parser.add_argument("--callgrind-runs", type=int, default=5)
    parser.add_argument("--fresh-processes", type=int, default=11)
    args = parser.parse_args()

    tools = {
        "measure": os.path.join(args.build, "bench", "krv_bench_measure"),
        "peak_rss": os.path.join(args.build, "bench", "krv_bench_peak_rss"),
        "host": os.path.join(args.build, "host", "olva_subhost"),
        "plugin": os.path.join(args.build, "libtobrik_2022.so"),
        "check_growth": os.path.join(args.build, "bench", "krv_bench_check_growth"),
    }
    for name, path in tools.items():
        if not os.access(path, os.X_OK if name != "plugin" else os.R_OK):
            raise SystemExit("missing %s: %s" % (name, path))

    workdir = tempfile.mkdtemp(prefix="krv-bench-", dir=args.build)
    inputs = write_inputs(os.path.join(args.build, "bench-inputs"), args.root)
    bench = Bench(args, tools, inputs, workdir)
    rows = [row for row_function in ROWS for row in row_function(bench)]
    print_table(rows)
    print(build_note(args.build))
    shutil.rmtree(workdir)


if __name__ == "__main__":
    main()
