#pragma once

// Installs the effect rack row as the artboard's row maker; idempotent. [message]
namespace tarvelo::ui
{
void installEffectRackRow();
} // namespace tarvelo::ui
