#pragma once

#include "editor/artboard/StandInPage.h"
#include "editor/looks/CompactControlLook.h"
#include "editor/routing/RoutingParameters.h"
#include "models/UiModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace tarvelo::ui
{
// The ROUTING page: per oscillator, which of the rack's five effects its signal passes through
// and the inclusive key range that plays it, on a 1000 x 470 canvas scaled to fit and centred.
// It shows only what the model holds: every change is one gesture per parameter (a key drag keeps
// both key gestures open from press to release) followed by a refresh from the model. It takes
// the artboard's routing slot and is refreshed by its tick. [message]
class RoutingPage : public StandInPage
{
public:
    // Paints through the function the page installs.
    class Canvas : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override;

        std::function<void (juce::Graphics&)> painter;
    };

    // An effect route switch; a click toggles it.
    class RouteButton : public juce::Button
    {
    public:
        RouteButton();
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    };

    // A 128-key strip showing an inclusive range [low, high]; a drag selects the keys between the
    // press and the mouse. Destroying it during a drag ends the drag first.
    class KeyRange : public juce::Component, public juce::SettableTooltipClient
    {
    public:
        ~KeyRange() override;

        // Shows the range without calling back; a low key above the high one shows no key in it.
        void setRange (int lowKey, int highKey);
        [[nodiscard]] int getLow() const noexcept { return low; }
        [[nodiscard]] int getHigh() const noexcept { return high; }
        [[nodiscard]] bool isDragging() const noexcept { return dragging; }
        [[nodiscard]] int keyAt (juce::Point<float> position) const noexcept;

        // Ends a drag in progress through onGestureEnd; nothing otherwise.
        void endDrag();

        void mouseDown (const juce::MouseEvent& event) override;
        void mouseDrag (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;

        std::function<void()> onGestureStart;
        std::function<void (int low, int high)> onRangeChanged;
        std::function<void()> onGestureEnd;

    private:
        void select (int key);

        int low = 0;
        int high = kHighestKey;
        int anchor = 0;
        bool dragging = false;
    };

    explicit RoutingPage (preview::UiModel& model);
    ~RoutingPage() override;

    // Route switches, strips and key boxes from the model, without notifications.
    void refresh() override;
    // Sets the three key ranges in one gesture per parameter: 0-47, 48-71, 72-127 when split,
    // else 0-127 each; then refreshes.
    void applyKeyRangePreset (bool split);
    // Ends a key drag in progress.
    void endGestures() override;

    [[nodiscard]] Canvas& getCanvas() noexcept { return canvas; }
    [[nodiscard]] RouteButton& getRouteButton (int oscillator, int column);
    [[nodiscard]] KeyRange& getKeyRange (int oscillator);
    [[nodiscard]] juce::ComboBox& getKeyBox (int oscillator, bool high);
    [[nodiscard]] juce::TextButton& getAllNotesButton() noexcept { return allNotes; }
    [[nodiscard]] juce::TextButton& getOneNoteSplitButton() noexcept { return oneNoteSplit; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void wireRouteButton (int oscillator, int column);
    void wireKeyRange (int oscillator);
    void wireKeyBox (int oscillator, bool high);
    void wirePresetButtons();
    void write (std::uint16_t parameter, float value);
    [[nodiscard]] int keyOf (std::uint16_t parameter) const;

    CompactControlLook look;
    Canvas canvas;
    preview::UiModel& model;
    std::array<RouteButton, kRoutedOscillators * kRouteColumns> routes;
    std::array<KeyRange, kRoutedOscillators> keyRanges;
    std::array<juce::ComboBox, kRoutedOscillators * 2> keyBoxes;
    juce::TextButton allNotes { "ALL NOTES" };
    juce::TextButton oneNoteSplit { "ONE NOTE SPLIT" };
};
} // namespace tarvelo::ui
