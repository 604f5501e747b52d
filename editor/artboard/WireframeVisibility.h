#pragma once

#include "editor/controls/ControlEnvironment.h"

#include <optional>
#include <vector>

// Which wireframe controls are enabled and visible for the voice, glide, oscillator and LFO
// settings the model holds. [message]
namespace tarvelo::ui
{
struct ControlVisibility
{
    int parameter;
    std::optional<bool> enabled; // set: alpha 1.0 when enabled, 0.34 when not
    std::optional<bool> visible;
};

struct WireframeVisibility
{
    bool glideMode = false;
    std::vector<ControlVisibility> controls;
};

inline constexpr float kEnabledAlpha = 1.0f;
inline constexpr float kDisabledAlpha = 0.34f;

// Every switch reads as on from 0.5: at exactly 0.5 voice.glide.mode reads LINKED yet shows the
// per-oscillator glide controls.
[[nodiscard]] WireframeVisibility wireframeVisibility (const ControlEnvironment& environment);
} // namespace tarvelo::ui
