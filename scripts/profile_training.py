#!/usr/bin/env python3
"""Training workload for a build with KRV_PROFILE=generate (scripts/build-release runs it).

What it trains on, so that the profile follows what users hand in rather than one sample:
- transfer documents: the shipped samples and mutations of them made with the differential
  run's generator from a seed of its own (values changed, emptied or removed, unknown fields,
  repeated annex FV businesses, altered headers), each through the substitute host and the
  plug-in in the three modes (full, test case, errors only) with the JSON report and the
  enriched output; the first 25 of them in the full mode also printed (--pdf);
- the validator path (payload read, formal check, rules) over the shipped payloads and
  mutations of them, and the pipeline over the shipped transfers, in the measuring driver (when
  it is built) as a host that keeps the plug-in loaded runs them: the shipped documents many
  times each, so that the paths of ordinary returns weigh most, the mutations a few times each.
Every process runs one thread; processes run side by side and merge their counters on exit.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import differential  # noqa: E402

DOCUMENTS_PER_HOST = 25  # documents per host process, as a host checks one after the other
PRINTED = 25  # documents of the full mode that are also printed


def run(command, cwd):
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=600)
    if result.returncode not in (0, 1, 2):  # 1: errors found, 2: a document not processed
        raise SystemExit("training failed (%d): %s\n%s" % (result.returncode, " ".join(command),
                                                           result.stderr.decode("utf-8", "replace")))


def host_jobs(build, names, work):
    host = os.path.join(build, "host", "olva_subhost")
    plugin = os.path.join(build, "libtobrik_2022.so")
    jobs = []
    for mode, flags in differential.MODES.items():
        for start in range(0, len(names), DOCUMENTS_PER_HOST):
            chunk = names[start:start + DOCUMENTS_PER_HOST]
            slot = os.path.join(work, "out_%s_%d" % (mode, start))
            os.mkdir(slot)
            command = [host, "--plugin", plugin, "--json", os.path.join(slot, "r.json"),
                       "--output", os.path.join(slot, "o.xml")] + flags
            if mode == "voll" and start < PRINTED:
                command += ["--pdf", os.path.join(slot, "pdf")]
            jobs.append((command + ["--"] + [os.path.join(work, n) for n in chunk], work))
    return jobs


def driver_jobs(build, root, args, work):
    measure = os.path.join(build, "bench", "krv_bench_measure")
    if not os.access(measure, os.X_OK):
        return []
    jobs = []
    directory = os.path.join(work, "payloads")
    os.mkdir(directory)
    for name in differential.generate(root, args.payloads, args.seed, directory, prefix="USt2A_"):
        runs = args.mutation_runs if name.startswith("gen_") else args.sample_runs
        jobs.append(([measure, "validate", os.path.join(directory, name), str(runs), "0"], work))
    for name in sorted(os.listdir(os.path.join(root, "examples"))):
        if name.startswith("Transfer_") and name.endswith(".xml"):
            jobs.append(([measure, "pipeline", os.path.join(root, "examples", name), str(args.sample_runs), "0"],
                         work))
    return jobs


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True, help="the instrumented build folder")
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("--count", type=int, default=300, help="generated transfer documents")
    ap.add_argument("--payloads", type=int, default=100, help="generated payloads for the validator path")
    ap.add_argument("--sample-runs", type=int, default=1000, help="driver runs per shipped document")
    ap.add_argument("--mutation-runs", type=int, default=5, help="driver runs per generated payload")
    ap.add_argument("--seed", type=int, default=2022)
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    args = ap.parse_args()

    build = os.path.abspath(args.build)
    with tempfile.TemporaryDirectory(prefix="krv_training_") as work:
        names = differential.generate(args.root, args.count, args.seed, work)
        hosts = host_jobs(build, names, work)
        drivers = driver_jobs(build, args.root, args, work)
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            list(pool.map(lambda job: run(*job), hosts + drivers))
    print("training: %d transfer documents x %d modes through the host, %d driver processes"
          % (len(names), len(differential.MODES), len(drivers)))


if __name__ == "__main__":
    sys.exit(main())
