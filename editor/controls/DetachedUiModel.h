#pragma once

#include "models/UiModel.h"

// The model an environment points at while no processor is bound: every query answers its neutral
// value (0, false, empty, -1 for the play position, "MACRO n" for the macro names) and every command
// does nothing. [message]
namespace tarvelo::ui
{
class DetachedUiModel final : public preview::UiModel
{
public:
    [[nodiscard]] float getValue (std::uint16_t) const override { return 0.0f; }
    void beginEdit (std::uint16_t) override {}
    void setValue (std::uint16_t, float) override {}
    void endEdit (std::uint16_t) override {}
    void pressKey (std::uint8_t, float) override {}
    void releaseKey (std::uint8_t) override {}
    float takeOutputPeak (std::size_t) override { return 0.0f; }
};
} // namespace tarvelo::ui
