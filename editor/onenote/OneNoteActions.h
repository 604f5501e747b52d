#pragma once

#include "editor/onenote/DiceOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace tarvelo::onenote
{
class Engine;

// The editor's controller for One Note: the strip's buttons hand it an action id and the clicked
// component. Every engine change runs between beforeEdit and afterEdit, so the processor records
// it as one undo step. Paints nothing. Message thread only.
class Actions : public juce::Component
{
public:
    using Callback = std::function<void()>;
    class Editor;
    class PartButton;

    Actions (Engine& engine, Callback beforeEdit, Callback afterEdit, Callback randomizeSynthSound);
    ~Actions() override;

    // The MIDI export card for (performance JSON, tempo in BPM, call-out scale).
    using ExportCardFactory = std::function<std::unique_ptr<juce::Component> (const juce::String&, double, float)>;

    // "enable", "roll", "previous-mood", "next-mood", "mood", "key", "edit", "export",
    // "drag-midi"; other ids do nothing.
    void perform (const juce::String& actionId, juce::Component* anchor);

    // The part editor in a call-out box over the anchor's editor, replacing an open one.
    void showEditor (juce::Component* anchor);
    // The export card in a call-out box, closing both open call-outs; switches a playing One Note
    // off in one edit, after the card has taken the performance. Nothing without a card factory.
    void showMidiExport (juce::Component* anchor);
    // The MIDI export card unless replaced (tests watch what the card is given).
    void setExportCardFactory (ExportCardFactory factory) { makeExportCard = std::move (factory); }

    // The nearest AudioProcessorEditor at or above the component; null without one.
    static juce::AudioProcessorEditor* findParentEditor (juce::Component* component);
    // Editor width / 1536, clamped to 0.6 .. 1.5.
    static float callOutScale (const juce::AudioProcessorEditor& editor);

    // Shown asynchronously at the anchor with the anchor's look; a result after the actions are
    // gone changes nothing.
    void showKey (juce::Component* anchor);
    void showMood (juce::Component* anchor);

    // Menu results: 0 and ids the menus do not offer change nothing.
    void applyKeyChoice (int id);
    void applyMoodChoice (int id);
    // The menus' result handlers: they hold a weak reference and do nothing once the actions are gone.
    static std::function<void (int)> keyChoiceHandler (Actions& actions);
    static std::function<void (int)> moodChoiceHandler (Actions& actions);

    [[nodiscard]] DiceOptions getDiceOptions() const noexcept { return dice; }
    [[nodiscard]] bool hasSoundRandomizer() const noexcept { return static_cast<bool> (randomizeSynthSound); }
    // Replaces the options without telling anyone (the view state's stored choice).
    void setDiceOptions (DiceOptions options) noexcept { dice = options; }
    // The toggles' rules, then onDiceOptionsChanged.
    void togglePattern (bool on);
    void toggleSound (bool on);

    [[nodiscard]] Engine& getEngine() const noexcept { return engine; }
    // Runs `change` between beforeEdit and afterEdit (each only when set).
    void edit (const std::function<void (Engine&)>& change);

    std::function<void (bool randomizePattern, bool randomizeSound)> onDiceOptionsChanged;

    [[nodiscard]] juce::CallOutBox* getEditorCallOut() const noexcept { return editorCallOut.getComponent(); }
    [[nodiscard]] juce::CallOutBox* getExportCallOut() const noexcept { return exportCallOut.getComponent(); }

private:
    using CallOutRef = juce::Component::SafePointer<juce::CallOutBox>;

    static void closeCallOut (CallOutRef& callOut);
    void roll (Engine& target);
    void notifyDiceOptions();

    DiceOptions dice;
    Engine& engine;
    Callback beforeEdit, afterEdit, randomizeSynthSound;
    ExportCardFactory makeExportCard;
    CallOutRef editorCallOut, exportCallOut;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Actions)
};
} // namespace tarvelo::onenote
