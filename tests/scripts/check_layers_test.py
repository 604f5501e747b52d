#!/usr/bin/env python3
"""The layer check passes on the tree, fails on each forbidden include or definition planted in a
scratch copy of the product folders and passes each allowed one."""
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
    # Nothing from processor/ down to content/, nor the skin readers, includes the editor or the pages.
    ("presets/Planted.h", '#include "pages/oneshot/OneShotPanelLook.h"\n'),
    ("content/Planted.cpp", '#include "editor/text/EmbeddedFonts.h"\n'),
    ("skin/art/Planted.h", '#include "pages/oneshot/OneShotPanelLook.h"\n'),
    ("skin/package/Planted.h", '#include "editor/looks/UiPalette.h"\n'),
    # The editor's controls and looks never reach a page; a page never includes the editor files
    # that hold and open the pages, so no include cycle runs through the editor.
    ("editor/controls/Planted.h", '#include "pages/oneshot/OneShotWaveformEditor.h"\n'),
    ("pages/oneshot/Planted.h", '#include "editor/EditorFactory.h"\n'),
    ("pages/oneshot/Planted.cpp", '#include "editor/window/../EditorFactory.h"\n'),
    # The skin sessions and projection sit above the pages.
    ("pages/oneshot/Planted.h", '#include "skin/session/NativeSkinSession.h"\n'),
    ("pages/oneshot/Planted.h", '#include "skin/effects/EffectsSkinSession.h"\n'),
    ("pages/Planted.h", '#include "skin/projection/ControlProjection.h"\n'),
]

# (file planted, its text): each must pass, the other side of the rules above.
ALLOWED = [
    ("pages/oneshot/Planted.h", '#include "editor/controls/ControlEnvironment.h"\n'),
    ("pages/oneshot/Planted.h", '#include "skin/package/NativeSkinPackages.h"\n'),
    ("pages/oneshot/Planted.h", '#include "presets/format/OneShotPreview.h"\n'),
    ("pages/Planted.h", '#include "pages/oneshot/OneShotPanelLook.h"\n'),
    ("editor/Planted.h", '#include "pages/oneshot/OneShotPanelLook.h"\n'),
]


def run_check(tree):
    return subprocess.run([sys.executable, CHECK, tree], capture_output=True, text=True)


def run_planted(tree, path, text):
    planted = os.path.join(tree, path)
    os.makedirs(os.path.dirname(planted), exist_ok=True)
    with open(planted, "w") as f:
        f.write(text)
    result = run_check(tree)
    os.remove(planted)
    return result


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
            result = run_planted(scratch, path, text)
            if result.returncode == 0 or path not in result.stderr:
                failures.append(f"{path} with {text.strip()!r} passes the check")
        for path, text in ALLOWED:
            result = run_planted(scratch, path, text)
            if result.returncode != 0:
                failures.append(f"{path} with {text.strip()!r} fails the check:\n" + result.stderr)
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(PLANTED)} planted faults caught, {len(ALLOWED)} allowed includes passed" if not failures else "")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
