#!/usr/bin/env python3
"""The layer check passes on the tree and fails on each forbidden include or definition planted in a
scratch copy of the product folders."""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "scripts", "check-layers")
FOLDERS = ["platform", "resources", "parameters", "engine", "phrases", "content", "skin", "presets", "state",
           "models", "processor", "editor", "pages", "plugin"]

# (file planted, its text): each must fail the check.
PLANTED = [
    ("engine/voice/Planted.h", '#include "processor/TarveloAudioProcessor.h"\n'),
    ("engine/voice/Planted.h", "#include <processor/TarveloAudioProcessor.h>\n"),
    ("engine/voice/Planted.h", '#include "../../processor/TarveloAudioProcessor.h"\n'),
    ("content/integrity/Planted.h", '#include "./../ContentLibrary.h"\n'),
    ("phrases/Planted.inc", '#include "presets/PresetManager.h"\n'),
    ("parameters/Planted.hpp", '#include "engine/voice/VoicePatch.h"\n'),
    ("parameters/Planted.h", "#include <juce_gui_basics/juce_gui_basics.h>\n"),
    ("state/Planted.cpp", '  #  include "processor/TarveloAudioProcessor.h"\n'),
    ("presets/format/Planted.cpp", '#include "presets/PresetManager.h"\n'),
    ("processor/Planted.cpp", "bool EditHistory::planted (int direction)\n{\n    return direction == 0;\n}\n"),
]


def run_check(tree):
    return subprocess.run([sys.executable, CHECK, tree], capture_output=True, text=True)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for folder in FOLDERS:
            source = os.path.join(ROOT, folder)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(scratch, folder))
        clean = run_check(scratch)
        if clean.returncode != 0:
            failures.append("the unchanged tree fails:\n" + clean.stderr)
        for path, text in PLANTED:
            planted = os.path.join(scratch, path)
            os.makedirs(os.path.dirname(planted), exist_ok=True)
            with open(planted, "w") as f:
                f.write(text)
            result = run_check(scratch)
            os.remove(planted)
            if result.returncode == 0 or path not in result.stderr:
                failures.append(f"{path} with {text.strip()!r} passes the check")
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(PLANTED) - len(failures)} of {len(PLANTED)} planted faults caught" if not failures else "")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
