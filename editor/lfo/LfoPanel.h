#pragma once

#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/EditorAction.h"
#include "editor/controls/EditorTabs.h"
#include "editor/controls/ModSourceHandle.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/ParameterValue.h"
#include "editor/controls/SegmentedTab.h"
#include "editor/lfo/LfoGraph.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TarveloAudioProcessor;

// The LFO section of the modulation area: tabs for the three LFOs, the shape graph of the selected
// one and its controls. The graph edits its own copy; the panel publishes an edit only while the
// processor's shape slot still has the revision the view was loaded from, and never waits for the
// processor's state mutex. [message]
namespace tarvelo::ui044
{
class LfoPanel : public juce::Component
{
public:
    static constexpr int kNumLfos = 3;
    static constexpr std::array<int, kNumLfos> kSourceNumbers { 1, 2, 17 };

    LfoPanel (ui::ControlEnvironment& environment, TarveloAudioProcessor& processor);
    ~LfoPanel() override;

    // True while a main page drags a point of that LFO's shape.
    std::function<bool (int lfo)> isPageDraggingShape;

    // Brings the shown LFO, its shape, the SHAPE caption, the pitch readout and the enabling of
    // the division and START controls up to date with the processor.
    void refresh();
    // Whether the view still shows the processor's shape; when not, reloads it and refuses.
    [[nodiscard]] bool isViewCurrent();
    // Publishes an edit of `source` (null for presets and files) or, when it cannot, reverts it.
    void applyEditedShape (const dsp::mod::EditableShape& shape, LfoGraph* source);
    // Publishes a sanitised copy when the slot's revision is still `expectedRevision`. False when
    // the state mutex is busy, the LFO is out of range or the revision moved.
    static bool commitEditableShape (TarveloAudioProcessor& processor, int lfoIndex,
                                     const dsp::mod::EditableShape& shape, std::int64_t expectedRevision);
    [[nodiscard]] LfoPitchReadout pitchRouteReadout();
    // The environment's matrix snapshot when it holds one, else the panel's own copy.
    [[nodiscard]] const preview::ModMatrixModel::RowsView& modulationRows();
    void selectLfo (int index);

    [[nodiscard]] int getSelectedLfo() const noexcept { return lfoIndex; }
    [[nodiscard]] LfoGraph& getGraph() noexcept { return graph; }
    [[nodiscard]] const dsp::mod::EditableShape& getShownShape() const noexcept { return shownShape; }
    [[nodiscard]] std::int64_t getCachedRevision() const noexcept { return cache.revision; }
    [[nodiscard]] const juce::String& getShapeCaption() const noexcept { return shapeButton.getLabel(); }
    // The graph of the open expanded editor, null while none is open; it gets every shape the
    // compact graph gets.
    void setExpandedGraph (LfoGraph* expanded);

    // The controls of LFO 0..2, for the owner's layout checks.
    struct Controls
    {
        std::unique_ptr<ui::ParameterRotary> rate, depth;
        std::unique_ptr<ui::SegmentedTab> sync;
        std::unique_ptr<ui::ChoiceSelector> division, destination, phaseMode;
        std::unique_ptr<ParameterValue> start;
        std::unique_ptr<ui::moddrag::ModSourceHandle> handle;

        // Every control, the handle null without a look.
        [[nodiscard]] std::array<juce::Component*, 8> components() const
        {
            return { rate.get(), depth.get(), sync.get(), division.get(), destination.get(), phaseMode.get(),
                     start.get(), handle.get() };
        }
    };
    [[nodiscard]] const Controls& controlsOf (int lfo) const { return controls[static_cast<std::size_t> (lfo)]; }

    void paint (juce::Graphics& g) override;

private:
    // The parameters of one LFO.
    struct Parameters
    {
        preview::Control rate, depth, sync, division, destination, phaseMode, phasePosition, pitchSnap, shape,
            editable;
    };
    // What the view was loaded from.
    struct ViewKey
    {
        std::int64_t revision = -1;
        int shapeIndex = -1;
        bool editable = false;
        double rateHz = -1.0;
        double sampleRate = 0.0;
    };

    void buildControls (int lfo);
    void showSelectedControls();
    void enableTimingControls();
    [[nodiscard]] ViewKey readViewKey() const;
    // The sample rate counts only for the view's reload, not for an edit's permission.
    [[nodiscard]] bool matchesCache (const ViewKey& key, bool withSampleRate) const;
    [[nodiscard]] bool isAnyGraphDragging() const;
    [[nodiscard]] dsp::mod::EditableShape displayShape (const ViewKey& key, const dsp::mod::EditableShape& stored);
    void showShape (const dsp::mod::EditableShape& shape, const LfoGraph* except);
    void updateShapeCaption (const ViewKey& key);
    [[nodiscard]] int shapeIndexNow() const;
    [[nodiscard]] const Parameters& selected() const { return parameters[static_cast<std::size_t> (lfoIndex)]; }

    ui::ControlEnvironment& env;
    TarveloAudioProcessor& processor;
    std::array<Parameters, kNumLfos> parameters;
    EditorTabs tabs;
    EditorAction shapeButton, gridButton, saveButton;
    LfoGraph graph;
    LfoGraph* expandedGraph = nullptr;
    std::array<Controls, kNumLfos> controls;
    preview::ModMatrixModel::RowsView ownRows;
    dsp::mod::EditableShape shownShape;
    int lfoIndex = 0;
    int routeSelection = -2;
    ViewKey cache;
};
} // namespace tarvelo::ui044
