"""Instruction counts from callgrind's output files."""

import os


def total_instructions(out_file, what):
    """The total a callgrind run wrote to out_file; the file is removed."""
    total = None
    with open(out_file, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("totals:") or line.startswith("summary:"):
                total = int(line.split()[1])
    os.remove(out_file)
    if total is None:
        raise SystemExit("callgrind wrote no totals for " + what)
    return total
