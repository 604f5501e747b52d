#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/RotaryIndex.h"
#include "models/ModMatrixModel.h"
#include "parameters/ParameterTable.h"

#include <array>
#include <cstdint>
#include <vector>

// The artboard's view of the modulation matrix, brought up to date once per tick: the rows of
// this tick, and for every parameter the row its knob shows, how many rows target it and its
// live modulated value. The per-parameter tables are rebuilt only when marked dirty, when the
// routing revision changes or when the rows' sources or destinations change. [message]
namespace tarvelo::ui
{
class MatrixCache
{
public:
    using RowCounts = std::array<std::uint8_t, state::kNumParameters>;
    using LiveValues = std::array<float, state::kNumParameters>;

    // The destinations come from knobs' table, filled once when it collected its knobs.
    explicit MatrixCache (const RotaryIndex& knobs);

    // Takes the matrix's rows; rebuilds when needed; reads the live value of every parameter
    // that a row targets. A row from selectedSource wins a parameter over the first row.
    void refresh (preview::ModMatrixModel& matrix, int selectedSource);
    void markDirty() noexcept { dirty = true; }
    [[nodiscard]] bool isDirty() const noexcept { return dirty; }

    [[nodiscard]] const preview::ModMatrixModel::RowsView& rows() const noexcept { return snapshot; }
    // -1 for a parameter no row targets.
    [[nodiscard]] const ControlEnvironment::ModulationRows& representativeRows() const noexcept { return representative; }
    [[nodiscard]] const RowCounts& rowCounts() const noexcept { return counts; }
    [[nodiscard]] const LiveValues& liveValues() const noexcept { return live; }
    // How often the tables were rebuilt.
    [[nodiscard]] std::uint64_t rebuildCount() const noexcept { return rebuilds; }

    // The 64-bit mix of every row's source and destination, in row order.
    [[nodiscard]] static std::uint64_t signatureOf (const preview::ModMatrixModel::RowsView& rows) noexcept;

private:
    void rebuild (int selectedSource);

    const RotaryIndex& destinations;
    preview::ModMatrixModel::RowsView snapshot {};
    ControlEnvironment::ModulationRows representative {};
    RowCounts counts {};
    LiveValues live {};
    std::vector<int> modulated; // the parameters with count > 0
    std::int32_t revision = 0;
    std::uint64_t signature = 0;
    std::uint64_t rebuilds = 0;
    bool dirty = true;
};
} // namespace tarvelo::ui
