#pragma once

// What the editor's settings commands say.
namespace tarvelo::ui
{
inline constexpr const char* kDefaultStateSaved
    = "This sound will load in new QUORVANE instances. Existing projects keep their saved sound.";
} // namespace tarvelo::ui
