/*
 * Keeps matrix rows in memory for UI tests and passes the row and depth edits to a call log, which
 * collects faults instead of stopping the test. An edit is logged first and stored second, so a
 * row out of range still shows in the log but changes nothing. The getters read the public arrays
 * directly and leave no trace in the log.
 */
#pragma once

#include "models/ModMatrixModel.h"
#include "parameters/ParameterTable.h"
#include "support/ModelCallLog.h"

#include <array>

namespace tarvelo::ui::test
{
// A ModMatrixModel over rows, destinations and modulated values the test fills. It stores what
// setRow, setDepth and clearRow write and logs every call; depth writes must come inside a
// beginDepthEdit/endDepthEdit of their row.
class CountingModMatrixModel : public preview::ModMatrixModel
{
public:
    // Zero-initialised entries would read as destination 0, so -1 marks each parameter as having
    // none until a test plants one.
    CountingModMatrixModel() { destinations.fill (-1); }

    [[nodiscard]] RowsView getRows() override { return view; }

    void setRow (int row, const Row& record) override
    {
        log.note (Operation::setRow, row);
        if (valid (row))
            view.rows[(size_t) row] = record;
    }

    void beginDepthEdit (int row) override { log.begin (Operation::beginDepthEdit, row); }

    void setDepth (int row, float percent) override
    {
        log.write (Operation::setDepth, row, percent);
        // The value is stored even when the log has just noted a missing gesture.
        if (valid (row))
            view.rows[(size_t) row].depth = percent;
    }

    void endDepthEdit (int row) override { log.end (Operation::endDepthEdit, row); }

    void clearRow (int row) override
    {
        log.note (Operation::clearRow, row);
        if (valid (row))
            view.rows[(size_t) row] = {};
    }

    [[nodiscard]] int destinationForParameter (int parameterIndex) const override
    {
        return parameterIndex >= 0 && parameterIndex < state::kNumParameters ? destinations[(size_t) parameterIndex] : -1;
    }

    [[nodiscard]] int findFreeRow() const override
    {
        // Only source 0 marks a row as free; a destination or depth left in it does not count.
        for (int row = 0; row < kNumRows; ++row)
            if (view.rows[(size_t) row].source == 0)
                return row;
        return -1;
    }

    [[nodiscard]] float getModulatedValue (int parameterIndex) override
    {
        return parameterIndex >= 0 && parameterIndex < state::kNumParameters ? modulatedValues[(size_t) parameterIndex] : 0.0f;
    }

    RowsView view {};
    std::array<int, state::kNumParameters> destinations {};
    std::array<float, state::kNumParameters> modulatedValues {};
    ModelCallLog log;

private:
    static bool valid (int row) { return row >= 0 && row < kNumRows; }
};
} // namespace tarvelo::ui::test
