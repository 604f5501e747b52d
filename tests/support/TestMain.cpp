#include "editor/text/DefaultTypeface.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
// Keeps a developer's own settings (a saved default state, say) and the machine's factory library
// out of the tests: every processor the tests create reads and writes a fresh, empty user folder.
juce::File isolateUserFolder()
{
    const auto folder = juce::File::createTempFile ("quorvane-tests");
    folder.createDirectory();
    setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
    setenv ("QUORVANE_PRESET_FACTORY_FOLDER", folder.getChildFile ("Factory").getFullPathName().toRawUTF8(), 1);
    unsetenv ("QUORVANE_DEFAULT_STATE_FILE");
    return folder;
}
} // namespace

// One JUCE initialiser for the whole test binary: the test thread is the message thread, and the
// default look-and-feel draws framework text in the embedded face, as in the product. Started as
// the other process of a two-process test, the binary runs that role instead, in its parent's folders.
int main (int argc, char** argv)
{
    if (tarvelo::test::asksForChildRole (argc, argv))
    {
        juce::ScopedJuceInitialiser_GUI juce;
        return tarvelo::test::runChildRole (argc, argv);
    }

    ::testing::InitGoogleTest (&argc, argv);
    const auto userFolder = isolateUserFolder();
    juce::ScopedJuceInitialiser_GUI juce;
    tarvelo::ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    const auto result = RUN_ALL_TESTS();
    userFolder.deleteRecursively();
    return result;
}
