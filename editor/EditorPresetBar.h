#pragma once

// Installs the preset bar as the artboard's preset bar maker; idempotent. [message]
namespace tarvelo::ui
{
void installEditorPresetBar();
} // namespace tarvelo::ui
