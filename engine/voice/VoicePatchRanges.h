#pragma once

#include "engine/voice/VoicePatch.h"

// The range of every VoicePatch field as the voice accepts it: one table of limits and
// non-finite fallbacks, applied by sanitizeVoicePatch before anything reaches a kernel. [any]
namespace tarvelo::dsp
{
[[nodiscard]] VoicePatch sanitizeVoicePatch (const VoicePatch& patch) noexcept;
} // namespace tarvelo::dsp
