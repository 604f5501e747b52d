#pragma once

// The messages the scene generators throw, as the user sees them.
namespace tarvelo::onenote::texts
{
constexpr const char* kUnsupportedCategory = "Unsupported category";
constexpr const char* kUnsupportedGeneratorVersion = "Unsupported generator version";
constexpr const char* kV15EventCapacity = "V15 event capacity or finite gate";
constexpr const char* kV7NoVoicing = "V7 no voicing";
} // namespace tarvelo::onenote::texts
