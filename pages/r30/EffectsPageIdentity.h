#pragma once

#include "pages/r30/EffectsPageTables.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>
#include <string_view>

// The design identity the r30 effects page writes onto its parameter controls, and the check that a
// control row's two records of its parameter agree. [message]
namespace tarvelo::ui::r30
{
inline const juce::Identifier kSourceIdProperty { "r30.sourceId" };
inline const juce::Identifier kSourceRefProperty { "r30.sourceRef" };

// Throws std::logic_error "R30 control registry identity differs from frozen Ost binding" unless the
// parameter id table names the row's control index with the row's parameter id.
void verifyControlIdentity (const geometry::ControlNode& row);

// The control index of the control row with this parameter id; the build stops when none has it.
constexpr std::uint16_t controlIndexOf (std::string_view parameterId)
{
    for (const auto& row : geometry::kControls)
        if (parameterId == row.parameterId)
            return row.controlIndex;
    throw std::logic_error ("no r30 control row for this parameter");
}
} // namespace tarvelo::ui::r30
