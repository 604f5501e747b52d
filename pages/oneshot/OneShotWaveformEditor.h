#pragma once

#include "engine/voice/oneshot/PlaybackSettings.h"
#include "presets/format/OneShotPreview.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

// The waveform view of the one-shot panel's EDIT mode: the min/max waveform of the set (or of the
// round-robin sample playing), the start..end range, the loop range, the play position and four
// draggable markers, with zoom and pan. It edits its own copy of the playback settings and
// reports every change through onChange; it never talks to the model. Message thread.
namespace tarvelo::ui
{
class OneShotWaveformEditor : public juce::Component, public juce::SettableTooltipClient
{
public:
    using Settings = dsp::oneshot::PlaybackSettings;

    // Takes the record and the settings and repaints. The view goes back to the whole sample
    // only when a record was held and the new one names another sample.
    void setSample (preview::SharedOneShotPreview record, const Settings& newSettings);
    // Ends a running marker drag without its commit; the rest of that gesture is ignored.
    void cancelDrag();
    // The waveform's rectangle: 10 in from the sides, 23 from the top and bottom.
    juce::Rectangle<float> plotArea() const;

    const Settings& getSettings() const noexcept { return settings; }
    juce::Range<double> getView() const noexcept { return { viewStart, viewEnd }; }
    bool isDragging() const noexcept { return draggedMarker >= 0; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    // Called with commit false on every drag step and with commit true once at the release.
    std::function<void (const Settings&, bool commit)> onChange;

private:
    preview::SharedOneShotPreview preview;
    Settings settings;

public:
    // The round-robin sample playing, or null; written by the panel, which then repaints.
    preview::SharedOneShotPreview playingPreview;

private:
    double viewStart = 0.0;
    double viewEnd = 1.0;

public:
    // The play position as a fraction 0..1, -1 when nothing plays; written by the panel.
    double playPosition = -1.0;

private:
    double dragStartValue = 0.0;
    float dragStartX = 0.0f;
    std::int32_t draggedMarker = -1; // -1 none, else a OneShotMarker

    bool acceptsMouse() const;
    float xOf (double value) const;
    std::int32_t nearerMarker (juce::Point<float> mouse) const;
    void dragMarkerTo (const juce::MouseEvent& event);
    void panView (const juce::MouseWheelDetails& wheel);
    void zoomView (float mouseX, const juce::MouseWheelDetails& wheel);
    const preview::OneShotPreview& waveformSource() const;
    void paintBands (juce::Graphics& g, juce::Rectangle<float> plot) const;
    void paintPlayLine (juce::Graphics& g, juce::Rectangle<float> plot) const;
    void paintMarkers (juce::Graphics& g, juce::Rectangle<float> plot) const;
};
} // namespace tarvelo::ui
