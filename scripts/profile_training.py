#!/usr/bin/env python3
"""Training workload for a build with KRV_PROFILE=generate (scripts/build-release runs it).

What it trains on, so that the profile follows what users hand in rather than one sample:
- transfer documents: the shipped samples and mutations of them made with the differential
  run's generator from a seed of its own (values changed, emptied or removed, unknown fields,
  repeated annex FV businesses, altered headers), each through the substitute host and the
  plug-in in the three modes (full, test case, errors only) with the JSON report and the
  enriched output; the first 25 of them in the full mode also printed (--pdf);
- the validator path (payload read, formal check, rules) and the pipeline in the measuring driver
  (when it is built), as a host that keeps the plug-in loaded runs them: valid returns (the
  shipped one, with 1, 33 and 99 annex FV businesses, with annex UN) many times each, so that
  the paths of the returns users hand in most weigh most; the shipped faulty documents and
  mutations of the shipped payloads fewer times.
Every process runs one thread; processes run side by side and merge their counters on exit.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bench", "suite"))
import differential  # noqa: E402
import report  # noqa: E402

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


def valid_documents(root, work):
    """The shipped valid payload and transfer, each also with 1, 33 and 99 annex FV businesses and
    with annex UN (the benchmark's variants): answers (path, document) pairs."""
    documents = []
    for path, name in (("validate", "USt2A_2022_vollstaendig.xml"),
                       ("pipeline", "Transfer_USt2A_2022_vollstaendig.xml")):
        sample = os.path.join(root, "examples", name)
        with open(sample, encoding="utf-8") as f:
            text = f.read()
        documents.append((path, sample))
        variants = [("fv%d" % n, report.with_fv_businesses(text, n)) for n in (1, 33, 99)]
        for suffix, variant in variants + [("un", report.with_annex_un(text))]:
            documents.append((path, os.path.join(work, "%s_%s" % (suffix, name))))
            with open(documents[-1][1], "w", encoding="utf-8") as out:
                out.write(variant)
    return documents


def driver_jobs(build, root, args, work):
    """Most runs go to valid returns, which users hand in most; faulty and generated ones get fewer."""
    measure = os.path.join(build, "bench", "krv_bench_measure")
    if not os.access(measure, os.X_OK):
        return []
    runs = [(path, document, args.valid_runs) for path, document in valid_documents(root, work)]
    for name in ("USt2A_2022_formale_fehler.xml", "Transfer_USt2A_2022_formale_fehler.xml",
                 "Transfer_USt2A_2022_zwei_bloecke.xml"):
        runs.append(("pipeline" if name.startswith("Transfer_") else "validate", os.path.join(root, "examples", name),
                     args.faulty_runs))
    directory = os.path.join(work, "payloads")
    os.mkdir(directory)
    for name in differential.generate(root, args.payloads, args.seed, directory, prefix="USt2A_"):
        if name.startswith("gen_"):
            runs.append(("validate", os.path.join(directory, name), args.mutation_runs))
    return [([measure, path, document, str(n), "0"], work) for path, document, n in runs]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True, help="the instrumented build folder")
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("--count", type=int, default=300, help="generated transfer documents")
    ap.add_argument("--payloads", type=int, default=100, help="generated payloads for the validator path")
    ap.add_argument("--valid-runs", type=int, default=1000, help="driver runs per valid return")
    ap.add_argument("--faulty-runs", type=int, default=50, help="driver runs per shipped faulty document")
    ap.add_argument("--mutation-runs", type=int, default=2, help="driver runs per generated payload")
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
