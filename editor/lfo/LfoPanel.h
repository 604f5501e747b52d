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
    // The choices of each LFO's built-in shape parameter.
    static constexpr int kNumBuiltinShapes = 6;
    static constexpr std::array<int, kNumLfos> kSourceNumbers { 1, 2, 17 };

    class Expanded;

    // A popup menu with the options it opens with and the handler of its result. The handler holds
    // a weak reference to the panel and what the menu was opened for; it does nothing once the
    // panel is gone or the view moved on.
    struct Menu
    {
        juce::PopupMenu items;
        juce::PopupMenu::Options options;
        std::function<void (int)> onResult;
    };

    LfoPanel (ui::ControlEnvironment& environment, TarveloAudioProcessor& processor);
    ~LfoPanel() override;

    // True while a main page drags a point of that LFO's shape.
    std::function<bool (int lfo)> isPageDraggingShape;
    // Called before the expanded editor opens.
    std::function<void()> onOpenExpanded;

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
    // -2 not chosen yet, -1 the direct route, 0..23 a matrix row.
    [[nodiscard]] int getRouteSelection() const noexcept { return routeSelection; }

    // The menus, built for the selected LFO and the view's revision, and shown asynchronously.
    // The preset menu aims at the target, else the SHAPE button; grid, pitch and route at the
    // GRID button; time mode and phase at the panel.
    [[nodiscard]] Menu makePresetMenu (juce::Component* target);
    [[nodiscard]] Menu makeGridMenu (bool timeGrid);
    [[nodiscard]] Menu makePitchMenu();
    [[nodiscard]] Menu makeRouteMenu();
    [[nodiscard]] Menu makeTimeModeMenu();
    [[nodiscard]] Menu makePhaseMenu();
    void openPresetMenu (juce::Component* target = nullptr);
    void openGridMenu (bool timeGrid);
    void openPitchMenu();
    void openRouteMenu();
    void openTimeModeMenu();
    void openPhaseMenu();

    // Opens one file chooser at a time: saving writes the compact graph's shape as it is now,
    // loading applies a valid file while the view is still the one the chooser opened for.
    void chooseShapeFile (bool save);
    [[nodiscard]] bool isChooserOpen() const noexcept { return chooserOpen; }

    // Opens the expanded editor over the parent's menu layer; nothing while one is open or
    // without a parent.
    void openExpanded();
    void closeExpanded();
    [[nodiscard]] Expanded* getExpanded() const noexcept { return expanded.get(); }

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
    // What a menu or chooser was opened for.
    struct Ticket
    {
        int lfo = 0;
        std::int64_t revision = -1;
    };
    // What the chooser's result works on.
    struct ShapeFileRequest
    {
        Ticket ticket;
        bool save = false;
        dsp::mod::EditableShape shape;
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
    [[nodiscard]] LfoGraph* expandedGraph() const noexcept;

    [[nodiscard]] Ticket ticket() const noexcept { return { lfoIndex, cache.revision }; }
    // Whether a result for the ticket may act: the same LFO and, when asked, the same revision and
    // a current view.
    [[nodiscard]] bool accepts (const Ticket& opened, bool sameView);
    [[nodiscard]] Menu menuFor (juce::PopupMenu items, juce::PopupMenu::Options options,
                                void (LfoPanel::*apply) (const Ticket&, int));
    [[nodiscard]] juce::PopupMenu::Options plainOptions (juce::Component& target) const;
    void show (Menu menu) const;
    void applyPresetChoice (const Ticket& opened, int id);
    void applyBuiltinShape (int shapeIndex);
    void applyTimeGridChoice (const Ticket& opened, int id);
    void applyValueGridChoice (const Ticket& opened, int id);
    void applyGrid (const Ticket& opened, int id, bool timeGrid);
    void applyPitchChoice (const Ticket& opened, int id);
    void applyRouteChoice (const Ticket& opened, int id);
    void applyTimeModeChoice (const Ticket& opened, int id);
    void applyPhaseChoice (const Ticket& opened, int id);
    void applyChosenShapeFile (const ShapeFileRequest& request, const juce::File& chosen);

    ui::ControlEnvironment& env;
    TarveloAudioProcessor& processor;
    std::array<Parameters, kNumLfos> parameters;
    EditorTabs tabs;
    EditorAction shapeButton, gridButton, saveButton;
    LfoGraph graph;
    std::array<Controls, kNumLfos> controls;
    preview::ModMatrixModel::RowsView ownRows;
    dsp::mod::EditableShape shownShape;
    int lfoIndex = 0;
    int routeSelection = -2;
    bool chooserOpen = false;
    ViewKey cache;
    std::unique_ptr<Expanded> expanded;
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace tarvelo::ui044
