#pragma once

// The keys and modes of a control's "r17Presentation": how a live effects control shows over the
// artwork. [any]
namespace tarvelo::skin::native::fxPresentation
{
inline constexpr const char* kKey = "r17Presentation";
inline constexpr const char* kMode = "mode";
inline constexpr const char* kParameterId = "parameterId";
inline constexpr const char* kOffOpacity = "offOpacity";

inline constexpr const char* kBakedStatic = "baked-static"; // its look is in the artwork
inline constexpr const char* kLiveSelector = "live-selector";
inline constexpr const char* kLiveLed = "live-led";
} // namespace tarvelo::skin::native::fxPresentation
