/*
 * Provides a test with a panel on a counting model, together with builders for the records and
 * settings it shows. A test prepares the model, calls open, works the controls through the
 * accessors and reads the recorded requests. Time passes only when a test ticks the panel by hand
 * or shows a record, which also ticks once. The accessors use the panel, so open has to come
 * before them.
 */
#pragma once

#include "pages/oneshot/OneShotPanel.h"
#include "pages/oneshot/OneShotPanelTexts.h"
#include "support/CountingOneShotModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A one-shot panel for oscillator 1 on the counting fake, its opener, and the records it shows.
namespace tarvelo::ui::test
{
using Record = preview::OneShotPreview;
using Settings = dsp::oneshot::PlaybackSettings;

// Sample names are the name and a number from 1: "KICK" with a count of 3 gives "KICK 1" to "KICK
// 3".
inline Record loadedRecord (const std::string& name, int sampleCount = 1)
{
    Record record;
    record.name = name;
    record.hasSample = true;
    record.sampleCount = sampleCount;
    for (int i = 0; i < sampleCount; ++i)
        record.sampleNames.push_back (name + " " + std::to_string (i + 1));
    record.durationSeconds = 0.5;
    return record;
}

// The loop covers the same range as the playback: settingsOf (0.2, 0.8) also loops from 0.2 to
// 0.8.
inline Settings settingsOf (double start, double end, std::int32_t loopMode = 0)
{
    Settings s;
    s.start = s.loopStart = start;
    s.end = s.loopEnd = end;
    s.loopMode = loopMode;
    return s;
}

struct PanelRig
{
    // Switched on before a panel exists, because a panel whose one-shot is off closes itself at
    // its next tick.
    PanelRig() { model.switchOn (0); }

    OneShotPanel& open (bool startInEdit = true)
    {
        panel = std::make_unique<OneShotPanel> (&model, 0, owner, startInEdit);
        return *panel;
    }

    // Looks among the panel's direct children. A missing id and a child of another type both
    // throw, which fails the test with the id in the message instead of using a null pointer.
    template <typename ComponentType>
    ComponentType& child (const juce::String& id)
    {
        auto* found = dynamic_cast<ComponentType*> (panel->findChildWithID (id));
        if (found == nullptr)
            throw std::runtime_error (("no child " + id).toStdString());
        return *found;
    }

    juce::TextButton& button (const juce::String& id) { return child<juce::TextButton> (id); }

    // The buttons without an id: IMPORT and CLEAR.
    juce::TextButton& buttonWithText (const juce::String& text)
    {
        // The text must match exactly, and the first such button is taken.
        for (auto* c : panel->getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == text)
                return *b;
        throw std::runtime_error (("no button " + text).toStdString());
    }
    juce::Slider& slider (int index) { return child<juce::Slider> (juce::String ("oneshot.") + kOneShotSliderTexts[index].key); }
    juce::ListBox& list() { return child<juce::ListBox> (kOneShotSamplesId); }
    OneShotWaveformEditor& waveform() { return child<OneShotWaveformEditor> (kOneShotWaveformId); }
    juce::Label& sampleName() { return child<juce::Label> (kOneShotSampleNameId); }

    // A record published and taken by the panel's next tick.
    void show (Record record)
    {
        model.publish (0, std::move (record));
        tick();
    }

    // Runs the timer's work at once, so the tests need neither a message loop nor waiting.
    void tick() { panel->timerCallback(); }

    void ticks (int count)
    {
        for (int i = 0; i < count; ++i)
            tick();
    }

    // A slider moved by the mouse: the slider's own drag callbacks around its value changes.
    void dragSlider (int index, std::initializer_list<double> values)
    {
        auto& s = slider (index);
        // The order matters: the value changes must fall between start and end to count as one
        // drag. They are sent synchronously, so each has been handled before the next is set.
        s.onDragStart();
        for (const auto v : values)
            s.setValue (v, juce::sendNotificationSync);
        s.onDragEnd();
    }

    // A keyboard or wheel change of a slider: a value change outside a drag.
    void nudgeSlider (int index, double value) { slider (index).setValue (value, juce::sendNotificationSync); }

    std::vector<double> sliderValues()
    {
        std::vector<double> values;
        for (int i = 0; i < OneShotPanel::kSliderCount; ++i)
            values.push_back (slider (i).getValue());
        return values;
    }

    // Copies of the recorded calls of one kind, in the order they were made. Later requests do not
    // change a list already fetched.
    std::vector<OneShotCall> requests (OneShotRequest kind) const
    {
        std::vector<OneShotCall> found;
        for (const auto& call : model.calls)
            if (call.request == kind)
                found.push_back (call);
        return found;
    }

    juce::Image render()
    {
        juce::Image image (juce::Image::ARGB, OneShotPanel::kWidth, OneShotPanel::kHeight, true);
        juce::Graphics g (image);
        panel->paintEntireComponent (g, true);
        return image;
    }

    // The panel is declared last and so destroyed first, while the model and the opener it was
    // given still exist.
    CountingOneShotModel model;
    juce::Component owner;
    std::unique_ptr<OneShotPanel> panel;
};
} // namespace tarvelo::ui::test
