#!/usr/bin/env python3
"""Measures the speed and memory goals on a Release build and prints one table.

Called by scripts/bench after the build. Wall-clock figures are medians of
Google Benchmark repetitions (or of fresh processes); instruction counts come
from callgrind over runs after two warm-up runs; heap allocations are counted
by the measuring driver's malloc hook. All ratios are taken in the same run.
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

SAMPLE_PAYLOAD = "examples/USt2A_2022_vollstaendig.xml"
SAMPLE_TRANSFER = "examples/Transfer_USt2A_2022_vollstaendig.xml"

# Points of the linearity checks: a base, n and 4n. The VAT pipeline refuses
# a transfer with several blocks after reading it, so the block counts start
# at 2: one block would add the cost of processing to the base.
FV_POINTS = (1, 24, 96)  # 96 stays within the 99 businesses the form allows
BLOCK_POINTS = (2, 8, 32)
LARGE_FV_BUSINESSES = 12000
LARGE_BLOCKS = 600


def log(text):
    print(text, file=sys.stderr, flush=True)


# ---------------------------------------------------------------- inputs


def fv_transfer(sample, businesses):
    """The sample transfer with `businesses` represented businesses in annex FV
    and their total in the sum field."""
    einz = re.findall(r"<Einz>.*?</Einz>", sample, re.S)
    if not einz:
        raise SystemExit("the sample transfer has no annex FV businesses")
    rows = []
    for i in range(businesses):
        row = re.sub(r"<E3300204>\d+</E3300204>", "<E3300204>1000</E3300204>", einz[i % len(einz)])
        rows.append(row)
    start = sample.index(einz[0])
    end = sample.index(einz[-1]) + len(einz[-1])
    document = sample[:start] + "\n".join(rows) + sample[end:]
    return re.sub(r"<E3300301>\d+</E3300301>", "<E3300301>%d</E3300301>" % (1000 * businesses), document)


def block_transfer(sample, blocks):
    """The sample transfer with its block repeated, each with its own ticket."""
    match = re.search(r"[ \t]*<Nutzdatenblock>.*?</Nutzdatenblock>\n?", sample, re.S)
    if not match:
        raise SystemExit("the sample transfer has no block")
    block = match.group(0)
    copies = [block.replace("USt-2022-0001", "USt-2022-%06d" % (i + 1)) for i in range(blocks)]
    return sample[: match.start()] + "".join(copies) + sample[match.end():]


def write_inputs(directory, sample):
    os.makedirs(directory, exist_ok=True)
    files = {}

    def put(name, text):
        path = os.path.join(directory, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        files[name] = path

    for suffix, businesses in zip(("base", "n", "4n"), FV_POINTS):
        put("fv_%s.xml" % suffix, fv_transfer(sample, businesses))
    for suffix, blocks in zip(("base", "n", "4n"), BLOCK_POINTS):
        put("blocks_%s.xml" % suffix, block_transfer(sample, blocks))
    put("large_fv.xml", fv_transfer(sample, LARGE_FV_BUSINESSES))
    put("large_blocks.xml", block_transfer(sample, LARGE_BLOCKS))
    return files


# ---------------------------------------------------------------- measuring


def run(command, **kwargs):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kwargs)
    if result.returncode != 0:
        raise SystemExit("failed: %s\n%s%s" % (" ".join(command), result.stdout, result.stderr))
    return result.stdout


def measure(tools, path, document, runs, warmups):
    """One run of the measuring driver: allocations and wall time per run."""
    out = run([tools["measure"], path, document, str(runs), str(warmups)])
    return json.loads(out.strip().splitlines()[-1])


def instructions(tools, path, document, runs, warmups, workdir):
    """Instructions per run under callgrind, counted inside the measured runs only."""
    out_file = os.path.join(workdir, "callgrind.%s.%d.out" % (path, os.getpid()))
    run(["valgrind", "--tool=callgrind", "--collect-atstart=no", "--toggle-collect=krv_bench_measured",
         "--callgrind-out-file=" + out_file, tools["measure"], path, document, str(runs), str(warmups)])
    total = None
    with open(out_file, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("totals:") or line.startswith("summary:"):
                total = int(line.split()[1])
    os.remove(out_file)
    if total is None:
        raise SystemExit("callgrind wrote no totals for " + path)
    return total / runs


def benchmarks(tools, repetitions, workdir):
    """Median real time per iteration of each benchmark, in microseconds."""
    out_file = os.path.join(workdir, "benchmarks.json")
    run([tools["bench"], "--benchmark_repetitions=%d" % repetitions, "--benchmark_report_aggregates_only=true",
         "--benchmark_min_time=0.2", "--benchmark_out=" + out_file, "--benchmark_out_format=json"])
    with open(out_file, encoding="utf-8") as f:
        data = json.load(f)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    medians = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            if b.get("error_occurred"):
                raise SystemExit("benchmark %s failed: %s" % (b["run_name"], b.get("error_message")))
            medians[b["run_name"]] = b["real_time"] * scale[b["time_unit"]]
    return medians


def peak_rss_mb(tools, document):
    """Peak resident memory of the substitute host checking the document."""
    out = run([tools["peak_rss"], tools["host"], "--plugin", tools["plugin"], "--set", "host.log.datei=/dev/null",
               document], stdin=subprocess.DEVNULL)
    kilobytes, status = (int(x) for x in out.split())
    if status not in (0, 1, 2):  # 2: the VAT pipeline refuses several blocks
        raise SystemExit("the host failed on %s with status %d" % (document, status))
    return kilobytes / 1024.0


def first_calls(tools, document, processes):
    """Wall time and instructions of the first read+process+write in fresh processes."""
    times = []
    loads = []
    for _ in range(processes):
        r = measure(tools, "pipeline", document, 1, 0)
        if r["result"] != 0:
            raise SystemExit("the first call on the sample answered %d" % r["result"])
        times.append(r["run_us"])
        loads.append(r["setup_us"])
    return statistics.median(times), statistics.median(loads)


# ---------------------------------------------------------------- the substitute host's own cost

HOST_THREADS = 8
HOST_FINDINGS_BUSINESSES = 1224  # about 4,500 findings: four per business beyond the 99 allowed


def host_cost_rows(build, sample, workdir, pairs=5, runs=1000, callgrind_runs=2):
    """The two rows of the substitute host's own cost: returns per CPU second on
    eight threads against one, and the host's text report per finding against
    the check through the plug-in (the JSON report's cost beside it)."""
    tool = os.path.join(build, "bench", "krv_bench_host")
    plugin = os.path.join(build, "libtobrik_2022.so")
    transfer = os.path.join(workdir, "host_sample.xml")
    findings_doc = os.path.join(workdir, "host_findings.xml")
    with open(transfer, "w", encoding="utf-8") as out:
        out.write(sample)
    with open(findings_doc, "w", encoding="utf-8") as out:
        out.write(fv_transfer(sample, HOST_FINDINGS_BUSINESSES))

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
        out_file = os.path.join(workdir, "callgrind.host.%s.out" % part)
        out = run(["valgrind", "--tool=callgrind", "--collect-atstart=no", "--toggle-collect=krv_bench_host_" + part,
                   "--callgrind-out-file=" + out_file, tool, "findings", plugin, findings_doc, str(callgrind_runs)])
        findings = json.loads(out.strip().splitlines()[-1])["findings"]
        with open(out_file, encoding="utf-8", errors="replace") as f:
            total = next(int(line.split()[1]) for line in f if line.startswith(("totals:", "summary:")))
        os.remove(out_file)
        counted[part] = total / callgrind_runs / findings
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


# ---------------------------------------------------------------- table


def ratio_row(goal, measured, limit, detail):
    return [goal, "%.2fx" % measured, "<= %gx" % limit, detail, measured <= limit]


def fmt_count(n):
    return "{:,.0f}".format(n)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--repetitions", type=int, default=10)
    parser.add_argument("--callgrind-runs", type=int, default=5)
    parser.add_argument("--fresh-processes", type=int, default=11)
    args = parser.parse_args()

    tools = {
        "bench": os.path.join(args.build, "bench", "krv_bench"),
        "measure": os.path.join(args.build, "bench", "krv_bench_measure"),
        "peak_rss": os.path.join(args.build, "bench", "krv_bench_peak_rss"),
        "host": os.path.join(args.build, "host", "olva_subhost"),
        "plugin": os.path.join(args.build, "libtobrik_2022.so"),
    }
    for name, path in tools.items():
        if not os.access(path, os.X_OK if name != "plugin" else os.R_OK):
            raise SystemExit("missing %s: %s" % (name, path))
    payload = os.path.join(args.root, SAMPLE_PAYLOAD)
    transfer = os.path.join(args.root, SAMPLE_TRANSFER)
    with open(transfer, encoding="utf-8") as f:
        sample = f.read()

    workdir = tempfile.mkdtemp(prefix="krv-bench-", dir=args.build)
    inputs = write_inputs(os.path.join(args.build, "bench-inputs"), sample)
    cg_runs = args.callgrind_runs

    log("bench: wall-clock benchmarks (%d repetitions)" % args.repetitions)
    wall = benchmarks(tools, args.repetitions, workdir)

    log("bench: instruction counts (callgrind)")
    ir = {
        "parse_payload": instructions(tools, "parse", payload, cg_runs, 2, workdir),
        "validate": instructions(tools, "validate", payload, cg_runs, 2, workdir),
        "libxml": instructions(tools, "libxml", payload, cg_runs, 2, workdir),
        "parse_transfer": instructions(tools, "parse", transfer, cg_runs, 2, workdir),
        "pipeline": instructions(tools, "pipeline", transfer, cg_runs, 2, workdir),
        "first": instructions(tools, "pipeline", transfer, 1, 0, workdir),
    }
    for name in ("fv_base", "fv_n", "fv_4n", "blocks_base", "blocks_n", "blocks_4n"):
        ir[name] = instructions(tools, "pipeline", inputs[name + ".xml"], 1, 2, workdir)

    log("bench: heap allocations")
    allocs = {
        "parse_payload": measure(tools, "parse", payload, 20, 2)["allocations"],
        "validate": measure(tools, "validate", payload, 20, 2)["allocations"],
        "parse_transfer": measure(tools, "parse", transfer, 20, 2)["allocations"],
        "pipeline": measure(tools, "pipeline", transfer, 20, 2)["allocations"],
    }

    log("bench: first call in %d fresh processes" % args.fresh_processes)
    first_us, load_us = first_calls(tools, transfer, args.fresh_processes)

    log("bench: peak memory of the substitute host")
    rss_sample = peak_rss_mb(tools, transfer)
    size_mb = {name: os.path.getsize(inputs[name + ".xml"]) / (1024.0 * 1024.0) for name in ("large_fv", "large_blocks")}
    rss = {name: peak_rss_mb(tools, inputs[name + ".xml"]) for name in size_mb}

    def slope_ratio(prefix, points):
        """Cost per added unit from n to 4n against that from the base to n (1: linear)."""
        base, n, n4 = points
        first = (ir[prefix + "_n"] - ir[prefix + "_base"]) / (n - base)
        second = (ir[prefix + "_4n"] - ir[prefix + "_n"]) / (n4 - n)
        return second / first, first, second

    rows = []
    for text, path, base, bench, bench_base, limit in (
            ("validator path / bare SAX parse of the payload", "validate", "parse_payload",
             "ValidatorPathSample", "BarePayloadParse", 1.5),
            ("pipeline / bare SAX parse of the transfer", "pipeline", "parse_transfer",
             "PipelineSample", "BareTransferParse", 3)):
        rows.append(ratio_row(text + ", instructions", ir[path] / ir[base], limit,
                              "%s / %s instr" % (fmt_count(ir[path]), fmt_count(ir[base]))))
        rows.append(ratio_row(text + ", wall median", wall[bench] / wall[bench_base], limit,
                              "%.1f / %.1f us" % (wall[bench], wall[bench_base])))
    per_second = 1e6 / wall["PipelineSample"]
    rows.append(["returns per second through the data-processing service", "{:,.0f}/s".format(per_second),
                 ">= 5,000/s", "%.1f us per return (median)" % wall["PipelineSample"], per_second >= 5000])
    r = wall["ValidatorPathSample"] / wall["LibxmlSchemaValidationSample"]
    rows.append(ratio_row("validator path / libxml2 schema validation, wall median", r, 1.0,
                          "%.1f / %.1f us; instr %s / %s" % (wall["ValidatorPathSample"],
                                                             wall["LibxmlSchemaValidationSample"],
                                                             fmt_count(ir["validate"]), fmt_count(ir["libxml"]))))
    rows.append(["first read+process+write after loading the plug-in", "%.2f ms" % (first_us / 1000.0), "<= 5 ms",
                 "median of %d processes; %s instr; loading %.1f ms" % (args.fresh_processes, fmt_count(ir["first"]),
                                                                        load_us / 1000.0),
                 first_us <= 5000])
    r = allocs["validate"] / allocs["parse_payload"]
    rows.append(ratio_row("heap allocations per validation / bare parse", r, 2,
                          "%s / %s; pipeline %s / transfer parse %s" % (
                              fmt_count(allocs["validate"]), fmt_count(allocs["parse_payload"]),
                              fmt_count(allocs["pipeline"]), fmt_count(allocs["parse_transfer"]))))
    rows.append(["peak memory of the substitute host on the sample", "%.1f MB" % rss_sample, "< 32 MB",
                 "maximum resident set size", rss_sample < 32])
    for name, text in (("large_fv", "%d FV businesses" % LARGE_FV_BUSINESSES),
                       ("large_blocks", "%d blocks" % LARGE_BLOCKS)):
        r = rss[name] / size_mb[name]
        rows.append(ratio_row("peak memory / document size, %s" % text, r, 20,
                              "%.1f MB for %.1f MB" % (rss[name], size_mb[name])))
    for prefix, points, text in (("fv", FV_POINTS, "FV businesses"), ("blocks", BLOCK_POINTS, "blocks")):
        r, first, second = slope_ratio(prefix, points)
        rows.append(ratio_row("linear in %s: cost per unit %d..%d / %d..%d" % (text, points[1], points[2], points[0],
                                                                             points[1]), r, 1.25,
                              "%s / %s instr per unit" % (fmt_count(second), fmt_count(first))))

    rows.extend(host_cost_rows(args.build, sample, workdir))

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
    shutil.rmtree(workdir)


if __name__ == "__main__":
    main()
