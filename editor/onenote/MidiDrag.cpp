/*
 * Writes the engine's phrase to a temporary file and hands its path to an external drag. The steps
 * run in order, and the first to fail shows its notice and decides the result.
 */
#include "editor/onenote/MidiDrag.h"

#include "editor/looks/MessageDialogs.h"
#include "editor/support/DragStarter.h"
#include "phrases/OneNoteEngine.h"

namespace tarvelo::onenote
{
namespace
{
constexpr char kNoticeTitle[] = "One Note MIDI";
constexpr char kNotPrepared[] = "Could not prepare the MIDI file. Check that your temporary folder is writable.";
constexpr char kRefused[] = "This host could not start a MIDI drag. Click Export MIDI to save the file instead.";
constexpr std::int32_t kAllLayersAsRendered = 0;

bool writePhraseFile (const Engine& engine, const juce::File& file)
{
    // An existing folder counts as success; if it cannot be made, the export is not tried.
    return file.getParentDirectory().createDirectory().wasOk()
        && Engine::exportMidiFile (engine.getPerformanceJson(), file, engine.getLastTempo(), true, kAllLayersAsRendered);
}

juce::Component* dragSource (juce::Component* anchor)
{
    // The anchor is only the fallback, for when no component of this program lies under the mouse.
    auto* underMouse = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    return underMouse != nullptr ? underMouse : anchor;
}
} // namespace

juce::File midiDragFolder()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("QUORVANE-MIDI");
}

MidiDragResult dragMidi (const Engine& engine, juce::Component* anchor)
{
    // A new uuid for each drag keeps a later one from overwriting a file that a host is still
    // reading.
    JUCE_ASSERT_MESSAGE_THREAD
    const auto file = midiDragFolder().getChildFile ("QUORVANE-" + juce::Uuid().toString() + ".mid");
    if (! writePhraseFile (engine, file))
    {
        ui::showNoticeDialog (kNoticeTitle, kNotPrepared, anchor);
        return MidiDragResult::notPrepared;
    }
    if (! ui::startExternalFileDrag (juce::StringArray (file.getFullPathName()), false, dragSource (anchor)))
    {
        ui::showNoticeDialog (kNoticeTitle, kRefused, anchor);
        return MidiDragResult::refused;
    }
    return MidiDragResult::started;
}
} // namespace tarvelo::onenote
