#pragma once

#include <array>
#include <cstdint>

// The interface through which the matrix page and the modulation editors read and edit the 24
// matrix rows. [message] for every slot.
namespace tarvelo::preview
{
class ModMatrixModel
{
public:
    static constexpr int kNumRows = 24;
    static constexpr int kNumSources = 19;

    struct Row
    {
        std::int32_t source = 0;      // 0..18, 0 = none
        std::int32_t destination = 0; // 0..109
        float depth = 0.0f;           // percent, -100..100
        bool mode = false;
    };

    struct RowsView
    {
        std::array<Row, kNumRows> rows {};
        std::array<float, kNumSources> sourceValues {};
        std::int32_t routingRevision = 0;
    };

    virtual ~ModMatrixModel() = default;

    [[nodiscard]] virtual RowsView getRows() = 0;
    virtual void setRow (int row, const Row& record) = 0;
    virtual void beginDepthEdit (int row) = 0;
    virtual void setDepth (int row, float percent) = 0;
    virtual void endDepthEdit (int row) = 0;
    virtual void clearRow (int row) = 0;
    // -1 when the parameter is no modulation destination.
    [[nodiscard]] virtual int destinationForParameter (int parameterIndex) const = 0;
    // -1 when all rows are in use.
    [[nodiscard]] virtual int findFreeRow() const = 0;
    [[nodiscard]] virtual float getModulatedValue (int parameterIndex) = 0;
};
} // namespace tarvelo::preview
