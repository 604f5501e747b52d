#pragma once

#include "models/UiModel.h"
#include "parameters/ParameterTable.h"
#include "support/ModelCallLog.h"

#include <array>

namespace tarvelo::ui::test
{
// A UiModel that answers getValue from a table the test fills (values are not clamped, so a test
// can plant 1.7 or NaN), stores what setValue writes, and logs every edit and key call. The other
// slots keep the interface's defaults.
class CountingUiModel : public preview::UiModel
{
public:
    [[nodiscard]] float getValue (std::uint16_t index) const override
    {
        return index < values.size() ? values[index] : 0.0f;
    }

    void beginEdit (std::uint16_t index) override { log.begin (Operation::beginEdit, index); }

    void setValue (std::uint16_t index, float normalised) override
    {
        log.write (Operation::setValue, index, normalised);
        if (index < values.size())
            values[index] = normalised;
    }

    void endEdit (std::uint16_t index) override { log.end (Operation::endEdit, index); }
    void pressKey (std::uint8_t note, float velocity) override { log.note (Operation::pressKey, note, velocity); }
    void releaseKey (std::uint8_t note) override { log.note (Operation::releaseKey, note); }
    float takeOutputPeak (std::size_t) override { return 0.0f; }

    std::array<float, state::kNumParameters> values {};
    ModelCallLog log;
};
} // namespace tarvelo::ui::test
