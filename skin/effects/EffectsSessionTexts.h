#pragma once

// The sentences of the effects skin session.
namespace tarvelo::skin::native::fxText
{
inline constexpr const char* kStillProof = "FX artwork is still a proof";
inline constexpr const char* kLedParameterUnavailable = "R17 LED parameter is unavailable";
inline constexpr const char* kReorderHint = "DRAG PEDALS TO CHANGE EFFECT ORDER";
inline constexpr const char* kTargetOwner = "Current native R73 effects control";
} // namespace tarvelo::skin::native::fxText
