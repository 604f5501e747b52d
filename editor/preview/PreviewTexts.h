#pragma once

// The captions an oscillator preview shows in place of a waveform.
namespace tarvelo::ui
{
inline constexpr const char* kLoadingCaption = "LOADING...";
inline constexpr const char* kLoadOneShotCaption = "LOAD ONE-SHOT";
inline constexpr const char* kWhiteNoiseCaption = "WHITE NOISE";
inline constexpr const char* kPinkNoiseCaption = "PINK NOISE";
} // namespace tarvelo::ui
