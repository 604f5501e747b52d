#pragma once

#include "editor/artboard/PresetBarSeam.h"

#include <memory>

namespace tarvelo::ui
{
class PresetBar;

// Installs the preset bar as the artboard's preset bar maker; idempotent. [message]
void installEditorPresetBar();

// The artboard's view of a bar, which it owns from then on; a bar without a preset manager has no
// preset stepping. [message]
PresetBarView presetBarView (std::unique_ptr<PresetBar> bar, bool hasPresetManager);
} // namespace tarvelo::ui
