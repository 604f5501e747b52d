#pragma once

// What the one-shot waveform editor says.
namespace tarvelo::ui
{
inline constexpr const char* kWaveformPrompt = "SELECT OR DROP A ONE-SHOT";
} // namespace tarvelo::ui
