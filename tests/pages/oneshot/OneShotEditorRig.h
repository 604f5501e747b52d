/*
 * Tests drive the waveform editor through show, wheel and the synthetic mouse, then read what it
 * reported from changes or what it painted from render. Positions are aimed with xOf, upperY and
 * lowerY, which ask the editor for its layout at the moment of the call, so take them again after
 * a zoom, scroll or resize. The free functions build the records and playback settings to show.
 */
#pragma once

#include "editor/controls/SyntheticMouse.h"
#include "pages/oneshot/OneShotWaveformEditor.h"

#include <memory>
#include <string>
#include <vector>

// A waveform editor at the panel's size with a recorded onChange, and the records it shows.
namespace tarvelo::ui::test
{
inline constexpr int kEditorWidth = 628;
inline constexpr int kEditorHeight = 133;

inline std::shared_ptr<preview::OneShotPreview> sampleRecord (const std::string& name, bool hasSample = true)
{
    auto record = std::make_shared<preview::OneShotPreview>();
    record->name = name;
    record->hasSample = hasSample;
    return record;
}

// A record whose only nonzero bin is `bin`, at +1.
inline std::shared_ptr<preview::OneShotPreview> singleBinRecord (const std::string& name, int bin)
{
    // bin indexes detailMax directly, so it must lie within the array.
    auto record = sampleRecord (name);
    record->detailMax[size_t (bin)] = 1.0f;
    return record;
}

// Loop points are clamped into the range: rangeOf (0.2, 0.7) turns the default loop of 0 to 1 into
// 0.2 to 0.7. Fields not set here keep their defaults.
inline dsp::oneshot::PlaybackSettings rangeOf (double start, double end, std::int32_t loopMode = 0,
                                               double loopStart = 0.0, double loopEnd = 1.0)
{
    dsp::oneshot::PlaybackSettings s;
    s.start = start;
    s.end = end;
    s.loopStart = std::max (loopStart, start);
    s.loopEnd = std::min (loopEnd, end);
    s.loopMode = loopMode;
    return s;
}

struct Change
{
    dsp::oneshot::PlaybackSettings settings;
    bool commit;
};

struct EditorRig
{
    EditorRig()
    {
        editor.setSize (kEditorWidth, kEditorHeight);
        // The callback captures this, so the rig must stay where it was constructed.
        editor.onChange = [this] (const dsp::oneshot::PlaybackSettings& s, bool commit) { changes.push_back ({ s, commit }); };
    }

    void show (const dsp::oneshot::PlaybackSettings& settings, std::shared_ptr<preview::OneShotPreview> record = sampleRecord ("kick"))
    {
        editor.setSample (std::move (record), settings);
    }

    // The mouse x of a sample fraction in the editor's current view.
    float xOf (double value) const
    {
        const auto plot = editor.plotArea();
        const auto view = editor.getView();
        // In a view of 0.25 to 0.75, the value 0.5 gives 0.25 / 0.5 = 0.5, the middle of the plot.
        // Values outside the view land outside the plot.
        return float ((value - view.getStart()) / view.getLength()) * plot.getWidth() + plot.getX();
    }

    float upperY() const { return editor.plotArea().getY() + 10.0f; }
    float lowerY() const { return editor.plotArea().getBottom() - 10.0f; }

    // The event goes straight to the editor's handler, so at is in the editor's own coordinates.
    void wheel (float deltaY, juce::Point<float> at, juce::ModifierKeys keys = {}, float deltaX = 0.0f)
    {
        juce::MouseWheelDetails details {};
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), at, keys, 1.0f, 0.0f, 0.0f, 0.0f,
                                      0.0f, &editor, &editor, now, at, now, 0, false);
        editor.mouseWheelMove (event, details);
    }

    juce::Image render()
    {
        // The image starts transparent, so pixels the editor leaves unpainted keep alpha 0.
        juce::Image image (juce::Image::ARGB, kEditorWidth, kEditorHeight, true);
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        return image;
    }

    OneShotWaveformEditor editor;
    // Built from editor, so it must be declared after it.
    SyntheticMouse mouse { editor };
    std::vector<Change> changes;
};

inline const juce::ModifierKeys kShift { juce::ModifierKeys::shiftModifier };
} // namespace tarvelo::ui::test
