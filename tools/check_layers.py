#!/usr/bin/env python3
"""Fails when an #include crosses the layers of the code in the wrong direction.

Each code folder belongs to a layer (LAYERS, bottom first); a file may include
headers of its own folder and of the folders in lower layers. Includes that
still go the wrong way are listed in tools/layers_pending.txt, each as
"including file -> included header"; a listed include that is gone must be
taken off the list, so that it only shrinks.

Usage: check_layers.py [project root]   (prints the violations, exit status 1)
"""

import os
import re
import sys

# Bottom first; folders on one line share a layer and must not include each other.
LAYERS = [
    ["embedded"],  # files the build generates from carried data
    ["base"],
    ["util"],
    ["runtime/foundation"],
    ["runtime/values"],
    ["runtime/checks"],
    ["runtime/meta"],
    ["runtime/data"],
    ["runtime/formal"],
    ["runtime/xml"],
    ["runtime/execution"],
    ["runtime/ebilanz"],
    ["generated"],
    ["host/iface"],
    ["host/print"],
    ["host/api"],
    ["comp/olvakrv2"],
    ["comp/tobrik"],
    ["host/cli"],
    ["testkit"],
    ["tests", "fuzz", "bench", "tools"],
]
SPLIT = ("runtime", "comp", "host")  # folders whose sub-folders are units of their own
ROOTS = ["base", "util", "runtime", "generated", "comp", "host", "testkit", "tests", "fuzz", "bench", "tools"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def unit(path):
    parts = path.split("/")
    if parts[0] in SPLIT and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0]


def rank_of():
    ranks = {}
    for rank, folders in enumerate(LAYERS):
        for folder in folders:
            ranks[folder] = rank
    return ranks


def includes(root):
    for top in ROOTS:
        for directory, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                    for line in source:
                        match = INCLUDE.match(line)
                        if match and "/" in match.group(1):
                            yield path, match.group(1)


def violations(root):
    ranks = rank_of()
    found = set()
    for path, header in includes(root):
        a, b = unit(path), unit(header)
        if a == b or b not in ranks and not os.path.exists(os.path.join(root, header)):
            continue
        if a not in ranks or b not in ranks:
            found.add((path, header, "a folder without a layer"))
        elif ranks[b] >= ranks[a]:
            found.add((path, header, a + " may not include " + b))
    return found


def pending(root):
    entries = set()
    with open(os.path.join(root, "tools", "layers_pending.txt"), encoding="utf-8") as listing:
        for line in listing:
            line = line.split("#", 1)[0].strip()
            if line:
                path, header = (part.strip() for part in line.split("->"))
                entries.add((path, header))
    return entries


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = violations(root)
    listed = pending(root)
    failed = False
    for path, header, why in sorted(found):
        if (path, header) not in listed:
            print(f"{path}: includes {header}: {why}")
            failed = True
    for path, header in sorted(listed - {(p, h) for p, h, _ in found}):
        print(f"tools/layers_pending.txt: {path} -> {header} no longer crosses the layers; take it off the list")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
