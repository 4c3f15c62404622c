#!/usr/bin/env python3
"""Checks the layers of the program as the build states them.

    check-layers.py COMPILE_COMMANDS_JSON

For each library below it takes the compile command of one of its own
sources from the build's compile_commands.json and lets the compiler say,
with __has_include, which headers it reaches: its own, and of the other
libraries only those of the layers it may use. Only the windows and the
preview may reach Qt Widgets. Prints what each library reaches; exits 1
with the breaches when one reaches more, or cannot reach its own header.
"""

import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

# library: (a header of its own, the libraries right below it that it may use)
# What a library may use is the closure of this relation: iksa_report may use
# iksa_evaluation and everything iksa_evaluation may use.
LAYERS = {
    "iksa_core": ("core/UserError.h", []),
    "iksa_records": ("records/Table.h", ["iksa_core"]),
    "iksa_backup": ("backup/TBackupFile.h", ["iksa_records"]),
    "iksa_scoring": ("scoring/Catalogue.h", ["iksa_records"]),
    "iksa_norms": ("norms/NormSet.h", ["iksa_scoring"]),
    "iksa_evaluation": ("evaluation/EvaluationRun.h", ["iksa_norms"]),
    "iksa_report": ("report/ReportAnalyses.h", ["iksa_evaluation"]),
    "iksa_surface": ("preview/PageSurface.h", ["iksa_core"]),
    "iksa_protocol": ("report/ReportComposer.h", ["iksa_report", "iksa_surface"]),
    "iksa_preview": ("preview/PrintPreview.h", ["iksa_surface"]),
    "iksa_product": ("app/ProductInfo.h", ["iksa_norms"]),
    "iksa_app": ("app/MainWindow.h",
                 ["iksa_product", "iksa_protocol", "iksa_preview", "iksa_backup"]),
    "iksa-cli": (None, ["iksa_protocol", "iksa_backup"]),
}
WIDGETS = {"iksa_preview", "iksa_app"}
WIDGET_HEADER = "<QWidget>"


def may_use(library):
    seen = set()
    stack = list(LAYERS[library][1])
    while stack:
        lower = stack.pop()
        if lower not in seen:
            seen.add(lower)
            stack.extend(LAYERS[lower][1])
    return seen


def probe_source():
    lines = []
    for library, (header, _) in LAYERS.items():
        if header:
            lines += [f'#if __has_include("{header}")', f"reaches {library}", "#endif"]
    lines += [f"#if __has_include({WIDGET_HEADER})", "reaches Qt Widgets", "#endif"]
    return "\n".join(lines) + "\n"


def compile_command(entries, library):
    """The arguments of one of the library's compile commands, without its
    source, output and dependency file, and its directory."""
    object_dir = re.compile(r"(^|/)CMakeFiles/" + re.escape(library) + r"\.dir/")
    for entry in entries:
        args = shlex.split(entry["command"])
        if "-o" not in args or not object_dir.search(args[args.index("-o") + 1]):
            continue
        if os.path.basename(args[0]) == "ccache":
            args = args[1:]
        kept = []
        skip = False
        for arg in args:
            if skip:
                skip = False
            elif arg in ("-o", "-c", "-MT", "-MF", "-MQ"):
                skip = True
            elif arg not in ("-MD", "-MMD"):
                kept.append(arg)
        return kept, entry["directory"]
    return None, None


def reaches(entries, library, probe):
    args, directory = compile_command(entries, library)
    if args is None:
        raise SystemExit(f"{library}: no compile command in compile_commands.json")
    run = subprocess.run(args + ["-E", "-P", probe], cwd=directory, capture_output=True,
                         text=True)
    if run.returncode != 0:
        raise SystemExit(f"{library}: the probe did not preprocess:\n{run.stderr}")
    return {line[len("reaches "):] for line in run.stdout.splitlines()
            if line.startswith("reaches ")}


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as file:
        entries = json.load(file)
    breaches = []
    with tempfile.TemporaryDirectory() as temp:
        probe = os.path.join(temp, "probe.cpp")
        with open(probe, "w", encoding="utf-8") as file:
            file.write(probe_source())
        for library, (header, _) in LAYERS.items():
            found = reaches(entries, library, probe)
            print(f"{library}: {' '.join(sorted(found))}")
            allowed = may_use(library) | {library}
            if library in WIDGETS:
                allowed.add("Qt Widgets")
            if header and library not in found:
                breaches.append(f"{library} does not reach its own header {header}")
            for other in sorted(found - allowed):
                what = WIDGET_HEADER if other == "Qt Widgets" else LAYERS[other][0]
                breaches.append(f"{library} reaches {what} of {other}, a layer it may not use")
    for breach in breaches:
        print(breach, file=sys.stderr)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
