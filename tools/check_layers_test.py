#!/usr/bin/env python3
"""check_layers.py on a small tree: a wrong-direction include fails unless it is listed,
and a listed include that is gone fails too."""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")


def write(root, path, text):
    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
    with open(os.path.join(root, path), "w", encoding="utf-8") as out:
        out.write(text)


def run(root):
    result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)
    return result.returncode, result.stdout


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        write(root, "runtime/execution/Top.h", '#include "runtime/values/Bottom.h"\n')
        write(root, "runtime/values/Bottom.h", "#pragma once\n")
        write(root, "tools/layers_pending.txt", "# none\n")
        cases = [
            ("downward include", None, 0, ""),
            ("upward include", '#include "runtime/execution/Top.h"\n', 1,
             "runtime/values may not include runtime/execution"),
        ]
        for name, bottom, status, text in cases:
            if bottom is not None:
                write(root, "runtime/values/Bottom.h", bottom)
            code, out = run(root)
            if code != status or text not in out:
                failures.append(f"{name}: status {code}, output {out!r}")
        write(root, "tools/layers_pending.txt", "runtime/values/Bottom.h -> runtime/execution/Top.h\n")
        code, out = run(root)
        if code != 0:
            failures.append(f"listed include: status {code}, output {out!r}")
        write(root, "runtime/values/Bottom.h", "#pragma once\n")
        code, out = run(root)
        if code != 1 or "take it off the list" not in out:
            failures.append(f"listed include that is gone: status {code}, output {out!r}")
        write(root, "fuzz/Input.h", '#include "tests/Helper.h"\n')
        write(root, "tests/Helper.h", "#pragma once\n")
        write(root, "tools/layers_pending.txt", "")
        code, out = run(root)
        if code != 1 or "fuzz may not include tests" not in out:
            failures.append(f"folders of one layer: status {code}, output {out!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
