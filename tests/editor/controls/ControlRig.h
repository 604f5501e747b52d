#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "support/CountingModMatrixModel.h"
#include "support/CountingUiModel.h"
#include "support/ParameterTreeHost.h"

#include <optional>
#include <vector>

namespace tarvelo::ui::test
{
// The environment the knob and value box tests build controls with: counting models, the real
// parameter tree, a matrix snapshot and row cache the test fills, and records of the readout,
// the selected source and the opened matrix row.
struct ControlRig
{
    ControlRig()
    {
        rowFor.fill (-1);
        environment.model = &model;
        environment.parameters = &host.tree;
        environment.registeredControls = &registered;
        environment.modMatrix = &matrix;
        environment.modulationRowFor = &rowFor;
        environment.matrixRows = &snapshot;
        environment.showValue = [this] (juce::Component*, const juce::String& text) { shown.push_back (text); };
        environment.hideValue = [this] (juce::Component*) { ++hidden; };
        environment.selectModSource = [this] (int source) { selected.push_back (source); };
        environment.openModMatrix = [this] (int row) { opened.push_back (row); };
    }

    // Row r from source to the parameter's destination d, in the matrix, its snapshot and the cache.
    void assign (int row, int source, preview::Control ctl, int destination, float depth, bool mode = false)
    {
        matrix.destinations[ctl] = destination;
        matrix.view.rows[(size_t) row] = { source, destination, depth, mode };
        snapshot = matrix.view;
        rowFor[ctl] = (std::int8_t) row;
    }

    void fillMatrix()
    {
        for (int row = 0; row < preview::ModMatrixModel::kNumRows; ++row)
            matrix.view.rows[(size_t) row] = { 10, 100, 50.0f, false };
        snapshot = matrix.view;
    }

    // The value of the last call of that operation, if any.
    std::optional<ModelCall> last (const ModelCallLog& log, Operation operation) const
    {
        const auto& calls = log.calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->operation == operation)
                return *it;
        return std::nullopt;
    }

    state::test::ParameterTreeHost host;
    CountingUiModel model;
    CountingModMatrixModel matrix;
    preview::ModMatrixModel::RowsView snapshot {};
    ControlEnvironment::ModulationRows rowFor {};
    std::vector<RegisteredControl*> registered;
    ControlEnvironment environment;
    std::vector<juce::String> shown;
    int hidden = 0;
    std::vector<int> selected;
    std::vector<int> opened;
};
} // namespace tarvelo::ui::test
