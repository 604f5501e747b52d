#pragma once

#include "editor/controls/RegisteredControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The knob of every page: edits one parameter, or, for the delay time with tempo sync on, the
// delay division through 20 detents; carries the modulation depth drag, the modulation menu and
// modulation-source drops. [message]
namespace tarvelo::ui
{
// The detents a parameter's knob gets: its step count for an integer, choice or bool parameter of
// 2..64 steps, else 0 (continuous).
[[nodiscard]] int detentCountOf (const juce::RangedAudioParameter* parameter);

class ParameterRotary : public juce::Slider, public RegisteredControl, public juce::DragAndDropTarget
{
public:
    ParameterRotary (ControlEnvironment& environment, preview::Control ctl);
    ~ParameterRotary() override;

    // Detents of n positions (property "quorvane-detent-count"); below 2: continuous.
    void setDetentCount (int n);
    // Reads the sync switch; on a change, or when forced, applies the synced or the own detents.
    void refreshSyncDetents (bool force);
    // The matrix row the editor shows for the parameter, -1 when none.
    [[nodiscard]] int currentModulationRow() const;
    // Ends open value and depth gestures; a drag still in progress then writes nothing more.
    void finishGesture();
    void applyModulationMenuResult (int result);
    // Delivers a menu result to the knob when it still exists.
    static void deliverModulationMenuResult (juce::Component::SafePointer<ParameterRotary> knob, int result);
    // Assigns source (from row slot, or -1) to the parameter; shows the outcome in the readout.
    void applyModulationDrop (int source, int slot);

    void refreshFromModel() override;

    [[nodiscard]] preview::Control parameterIndex() const noexcept { return control; }
    [[nodiscard]] preview::Control syncedParameterIndex() const noexcept { return syncedControl; }
    [[nodiscard]] preview::Control syncSwitchIndex() const noexcept { return syncSwitch; }
    [[nodiscard]] bool hasSyncLinkage() const noexcept { return hasSyncLink; }
    [[nodiscard]] bool isSyncActive() const noexcept { return syncActive; }
    [[nodiscard]] bool isSyncSwitchOn() const;
    [[nodiscard]] bool isGestureOpen() const noexcept { return gestureModel != nullptr || depthRow >= 0; }
    [[nodiscard]] bool isDropHovering() const noexcept { return dropHover; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paintOverChildren (juce::Graphics& g) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

private:
    void showModulationMenu();
    void startValueGesture();
    void valueChangedByUser();
    void endValueGesture();
    [[nodiscard]] preview::Control editedControl() const noexcept;
    [[nodiscard]] float writtenValue() const;
    [[nodiscard]] float positionOf (float modelValue) const;
    [[nodiscard]] juce::String valueReadoutText() const;
    void showValueReadout();
    [[nodiscard]] int destination() const;
    [[nodiscard]] const preview::ModMatrixModel::Row* snapshotRow (int row) const;
    bool startDepthGesture (const juce::MouseEvent& e);
    void dragDepth (const juce::MouseEvent& e);
    void setDepthToZero (int row);
    void clearRowsOfDestination();
    void setDropHover (bool hovering);

    preview::Control control;
    preview::Control syncSwitch = 0;
    preview::Control syncedControl = 0;
    const int* syncSteps = nullptr;
    int syncStepCount = 0;
    bool hasSyncLink = false;
    bool syncActive = false;
    int ownDetents = 0;
    preview::Control gestureControl = 0;
    preview::UiModel* gestureModel = nullptr;
    bool suppressed = false;
    int depthRow = -1;
    float depthAtStart = 0.0f;
    bool dropHover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterRotary)
};
} // namespace tarvelo::ui
