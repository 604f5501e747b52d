/*
 * Checks when the current preset counts as modified and how often the manager says so. Parameter
 * changes on the message thread set or clear the flag at once, while changes to other parts of the
 * sound are noticed when syncAndNotify runs, which stands in here for the timer step. The tests
 * also cover restored projects, changes made on other threads and a state mutex held elsewhere.
 * Most of them begin with LoadedWarm, whose counter starts after the first load.
 */
#include "presets/PresetManager.h"

#include "parameters/ParameterIndices.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "presets/format/OneShotSlots.h"
#include "presets/format/PresetIdentities.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/OneShotContentSupport.h"
#include "support/PresetLoadFixture.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace tarvelo::state
{
namespace
{
using test::PresetLibrary;

const int kOscLevel = parameterIndexOf (std::string_view ("osc1.level"));

// A processor that has loaded the library's "Warm" preset, counting the manager's notifications.
struct LoadedWarm
{
    explicit LoadedWarm (const PresetLibrary& library) : processor (library.makeProcessor())
    {
        load();
        // Attached after the load so that the load's own notification is not counted. It captures
        // this, so the object must stay where it was built.
        manager().onChange = [this] { ++changes; };
    }
    PresetManager& manager() { return processor->getPresetManager(); }
    // A separate void function because ASSERT_TRUE leaves through a plain return, which a
    // constructor does not allow.
    void load() { ASSERT_TRUE (manager().loadPreset (PresetLibrary::indexOf (manager(), "Warm"))) << manager().getLastError(); }
    juce::RangedAudioParameter& parameter (int index) { return *processor->parameters.getParameter (parameterIdText (index)); }

    std::unique_ptr<TarveloAudioProcessor> processor;
    int changes = 0;
};

// Built on first use and shared by the tests in this program, which change processors made from it
// but not the library itself.
const PresetLibrary& warmLibrary()
{
    static const PresetLibrary library ({ { "Warm", "PAD", { { { kOscLevel, 0.5f }, { kFilterModeIndex, 0.0f } } } } });
    return library;
}
} // namespace

TEST (PresetModifiedState, AKnobMovedAwayAndBackToItsLoadedValueSetsAndClearsTheFlag)
{
    LoadedWarm warm (warmLibrary());
    for (const auto index : { kOscLevel, kFilterModeIndex, kFilter2ModeIndex, parameterIndexOf (std::string_view ("osc2.type")) })
    {
        SCOPED_TRACE (parameterIdText (index));
        auto& parameter = warm.parameter (index);
        const auto loaded = parameter.getValue();
        const auto before = warm.changes;
        // Moves to the far end of the range so that the value is sure to change: a loaded 0.2 goes
        // to 1, and 0.5 or more goes to 0.
        parameter.setValueNotifyingHost (loaded < 0.5f ? 1.0f : 0.0f);
        EXPECT_TRUE (warm.manager().isCurrentPresetModified());
        EXPECT_EQ (warm.changes, before + 1);
        parameter.setValueNotifyingHost (loaded);
        EXPECT_FALSE (warm.manager().isCurrentPresetModified());
        EXPECT_EQ (warm.changes, before + 2);
    }
}

TEST (PresetModifiedState, ChangesOutsideTheParametersSetTheFlagByTheNextTimerStep)
{
    LoadedWarm warm (warmLibrary());
    auto& p = *warm.processor;
    tarvelo::state::OneShotLanes lanes;
    lanes[0].head = makeOneShotSlot (test::makeOneShotSample (test::makeOneShotAudio (512, false, 7)), "Noise");
    const auto sampleSet = buildOneShotBundle (lanes);
    // The shape and the names are edited as copies, so the sound itself stays unchanged until the
    // matching case applies them.
    auto reshaped = p.getEditableShape (1);
    reshaped.smoothing = 0.2f;
    auto renamed = p.getMacroNames();
    renamed[3] = "AIR";

    const struct
    {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        { "macro rename", [&] { p.setMacroNames (renamed); } },
        { "rack reorder", [&] { p.setRackOrder ({ 4, 3, 2, 1, 0 }); } },
        { "sample load", [&] { p.getOneShotState().replaceBundle (sampleSet); } },
        { "shape edit", [&] { p.editableShapeSlots[1].setShape (reshaped); } },
        { "role routing", [&] { p.setOneNoteRoleRouting (true); } },
        { "arpeggiator", [&] { p.setArpeggiatorWord (dsp::ArpSettings { true, false, 1, 2, 2 }.encode()); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Every case starts from a fresh load, which clears the previous change. The counter is
        // reset afterwards because a load notifies too.
        warm.load();
        warm.changes = 0;
        c.change();
        EXPECT_FALSE (warm.manager().isCurrentPresetModified()); // a getter only takes records
        warm.manager().syncAndNotify();
        EXPECT_TRUE (warm.manager().isCurrentPresetModified());
        EXPECT_EQ (warm.changes, 1);
        // A second step with nothing new must stay silent, since a notification is due when the
        // flag changes and not on each step.
        warm.manager().syncAndNotify();
        EXPECT_EQ (warm.changes, 1);
    }

    warm.load();
    const auto names = p.getMacroNames();
    p.setMacroNames (renamed);
    warm.manager().syncAndNotify();
    // The flag depends on comparing values and not on whether something was touched, so restoring
    // the old names clears it.
    p.setMacroNames (names);
    warm.manager().syncAndNotify();
    EXPECT_FALSE (warm.manager().isCurrentPresetModified());

    // A shape published again with equal points is compared anew and still equal.
    p.editableShapeSlots[2].setShape (p.getEditableShape (2));
    warm.manager().syncAndNotify();
    EXPECT_FALSE (warm.manager().isCurrentPresetModified());
}

TEST (PresetModifiedState, ARestoredProjectShowsItsPresetModifiedAndAnUnknownFileIdentityNoIndex)
{
    LoadedWarm saved (warmLibrary());
    saved.parameter (kOscLevel).setValueNotifyingHost (0.95f);
    juce::MemoryBlock changedState;
    saved.processor->getStateInformation (changedState);

    auto record = saved.processor->getPresetSelection();
    // The record now points to a file that is not in the library, while its name and category stay
    // the same. The second state differs from the first in this identity.
    record.sourceIdentity = userFileIdentity ("/nowhere/Warm.quorvanepreset");
    saved.processor->setPresetSelection (record);
    juce::MemoryBlock movedState;
    saved.processor->getStateInformation (movedState);

    auto restored = warmLibrary().makeProcessor();
    auto& manager = restored->getPresetManager();
    int changes = 0;
    manager.onChange = [&changes] { ++changes; };

    restored->setStateInformation (changedState.getData(), int (changedState.getSize()));
    EXPECT_EQ (manager.getCurrentPresetName(), "Warm");
    EXPECT_EQ (manager.getCurrentPresetCategory(), "PAD");
    EXPECT_EQ (manager.getCurrentPresetIndex(), PresetLibrary::indexOf (manager, "Warm"));
    EXPECT_TRUE (manager.isCurrentPresetModified());
    // Counted after the getters, which take the record without announcing it. The next step sends
    // the one notice still owed, and the step after that sends none.
    const auto before = changes;
    manager.syncAndNotify(); // the notice the getter's sync owes
    EXPECT_EQ (changes, before + 1);
    manager.syncAndNotify();
    EXPECT_EQ (changes, before + 1);

    restored->setStateInformation (movedState.getData(), int (movedState.getSize()));
    // The entry cannot be found by its identity, so there is no index, but the name still comes
    // from the saved record. Matching by name instead would select a different file.
    EXPECT_EQ (manager.getCurrentPresetIndex(), -1);
    EXPECT_EQ (manager.getCurrentPresetName(), "Warm");
    EXPECT_TRUE (manager.isCurrentPresetModified());
}

TEST (PresetModifiedState, ChangesOnAnotherThreadOrDuringAnApplyAreIgnored)
{
    LoadedWarm warm (warmLibrary());
    // The thread is joined at once, so nothing runs in parallel. What matters is that the change
    // does not come from the message thread.
    std::thread ([&] { warm.parameter (kOscLevel).setValueNotifyingHost (0.05f); }).join();
    EXPECT_EQ (warm.changes, 0);
    EXPECT_FALSE (warm.manager().isCurrentPresetModified());
    warm.manager().syncAndNotify(); // the message thread's next step sees it
    EXPECT_TRUE (warm.manager().isCurrentPresetModified());
    EXPECT_EQ (warm.changes, 1);

    warm.changes = 0;
    PresetData data;
    juce::String error;
    ASSERT_TRUE (readPresetFile (test::editedPresetText ("Other", "LEAD", { { { kOscLevel, 0.1f } } }), data, error)) << error;
    // Applying data directly changes the level without any notification from the manager, although
    // the parameter change happens on this thread.
    EXPECT_TRUE (warm.manager().applyPresetData (data));
    EXPECT_EQ (warm.changes, 0);
}
// A host thread restoring the state holds the state mutex while it notifies parameters; a knob
// moved meanwhile must not wait for that mutex inside its listener lock, and its change shows by the
// next timer step.
TEST (PresetModifiedState, AKnobMovedWhileAnotherThreadHoldsTheStateMutexNeverWaitsForIt)
{
    LoadedWarm warm (warmLibrary());
    std::atomic<bool> held { false }, release { false };
    std::thread holder ([&] {
        const std::lock_guard<std::recursive_mutex> lock (warm.processor->getStateMutex());
        held = true;
        while (! release)
            std::this_thread::yield();
    });
    // The knob must not move before the mutex is really held, or the test could pass without any
    // contention.
    while (! held)
        std::this_thread::yield();
    {
        // The mutex is released only after this scope ends, so a knob move that waited for it
        // could never finish, and the watchdog is there to catch that.
        const test::ScopedWatchdog watchdog ("a knob moved while the state mutex is held", 10000);
        auto& parameter = warm.parameter (kOscLevel);
        parameter.setValueNotifyingHost (parameter.getValue() < 0.5f ? 1.0f : 0.0f);
    }
    release = true;
    holder.join();
    // Run once the holder has finished, so this step is free to take the mutex if it needs it.
    warm.manager().syncAndNotify();
    EXPECT_TRUE (warm.manager().isCurrentPresetModified());
}
} // namespace tarvelo::state
