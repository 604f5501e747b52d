/*
 * Checks where the default state file lives, which sizes may be read or written, and that a new
 * processor starts from it. The fixture points an environment variable at a path in a temporary
 * folder, and the writer, the reader and the processor's constructor find the file through that
 * variable. The variable therefore has to be set before a processor is built. The last test works
 * without the fixture, because it checks the path used when the variable is absent.
 */
#include "state/DefaultStateFile.h"

#include "processor/TarveloAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvelo::state
{
namespace
{
// Points QUORVANE_DEFAULT_STATE_FILE at a file in a fresh temporary folder for one test.
class DefaultStateFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // createTempFile only picks an unused name and creates nothing. The writer thus has to
        // make both this folder and Preferences inside it.
        folder = juce::File::createTempFile ("default-state");
        file = folder.getChildFile ("Preferences").getChildFile ("default-state.bin");
        ::setenv ("QUORVANE_DEFAULT_STATE_FILE", file.getFullPathName().toRawUTF8(), 1);
    }
    void TearDown() override
    {
        ::unsetenv ("QUORVANE_DEFAULT_STATE_FILE");
        folder.deleteRecursively();
    }

    juce::File folder, file;
};

// The block is zero-filled, as these tests look at sizes and never at a meaningful state.
juce::MemoryBlock filled (size_t bytes)
{
    juce::MemoryBlock block (bytes, true);
    return block;
}
} // namespace

TEST_F (DefaultStateFileTest, ALocatedFileIsAppliedToANewInstance)
{
    juce::MemoryBlock state;
    {
        // This instance is built while no default file exists, and the inner scope ends it before
        // the file is written.
        TarveloAudioProcessor source;
        source.setMacroNames ({ "ONE", "TWO", "THREE", "FOUR" });
        source.getParameters()[0]->setValueNotifyingHost (1.0f);
        source.writeStateWithoutView (state);
    }
    ASSERT_EQ (writeDefaultStateFile (state), "");
    ASSERT_TRUE (file.existsAsFile());
    // Exactly one file may remain, so a helper file left behind by the writer would fail here.
    EXPECT_EQ (folder.getChildFile ("Preferences").findChildFiles (juce::File::findFiles, false, "*").size(), 1);

    // Built after the write, because the stored state is taken up during construction. No load
    // call follows.
    TarveloAudioProcessor fresh;
    EXPECT_EQ (fresh.getMacroNames(), (MacroNames { "ONE", "TWO", "THREE", "FOUR" }));
    // Parameter 0 was set to the top of its normalised range, which reads back here as 7 in plain
    // units.
    EXPECT_EQ (fresh.parameters.getRawParameterValue ("osc1.type")->load(), 7.0f);
}

TEST_F (DefaultStateFileTest, ReadsOnlyFilesOfOneByteToTwoMebibytes)
{
    juce::MemoryBlock out ("keep", 4);
    EXPECT_FALSE (readDefaultStateFile (out)); // missing
    // The upper limit is inclusive: exactly kMaxDefaultStateBytes can be written and read back.
    ASSERT_EQ (writeDefaultStateFile (filled (size_t (kMaxDefaultStateBytes))), "");
    ASSERT_TRUE (readDefaultStateFile (out));
    EXPECT_EQ (out.getSize(), size_t (kMaxDefaultStateBytes));

    // The oversized file is put there directly, since the writer would refuse it and the reader's
    // own check would go untested.
    ASSERT_TRUE (file.replaceWithData (filled (size_t (kMaxDefaultStateBytes) + 1).getData(), size_t (kMaxDefaultStateBytes) + 1));
    juce::MemoryBlock kept ("keep", 4);
    EXPECT_FALSE (readDefaultStateFile (kept));
    ASSERT_TRUE (file.replaceWithText (""));
    EXPECT_FALSE (readDefaultStateFile (kept));
    // Neither the oversized nor the empty file may touch the caller's block.
    EXPECT_EQ (kept, juce::MemoryBlock ("keep", 4));
}

TEST_F (DefaultStateFileTest, WriterRefusesBadSizesAndReportsTheFolder)
{
    EXPECT_EQ (writeDefaultStateFile ({}), "The default preset could not be saved.");
    EXPECT_EQ (writeDefaultStateFile (filled (size_t (kMaxDefaultStateBytes) + 1)), "The default preset could not be saved.");
    // Refusal comes before any file is made, so nothing appears at the target.
    EXPECT_FALSE (file.exists());

    // A plain file now stands where the folder belongs, so Preferences cannot be created under it
    // and the write must fail on disk, not on size.
    ASSERT_TRUE (folder.replaceWithText ("a file where the folder should be"));
    const auto message = writeDefaultStateFile (filled (10));
    EXPECT_TRUE (message.startsWith (file.getParentDirectory().getFullPathName() + "\n")) << message;
    folder.deleteFile();
}

TEST_F (DefaultStateFileTest, ARelativePathDisablesTheFile)
{
    // A valid file is written first, so the failed read below comes from the relative path and not
    // from a missing file.
    ASSERT_EQ (writeDefaultStateFile (filled (10)), "");
    ::setenv ("QUORVANE_DEFAULT_STATE_FILE", "relative/default-state.bin", 1);
    // A relative path yields no path at all. It is not resolved against the working directory.
    EXPECT_FALSE (defaultStateFilePath().has_value());
    juce::MemoryBlock out;
    EXPECT_FALSE (readDefaultStateFile (out));
    EXPECT_EQ (writeDefaultStateFile (filled (10)), "The default preset could not be saved.");
}

TEST (DefaultStateFilePath, FallsBackToTheUsersConfigurationFolder)
{
    ::unsetenv ("QUORVANE_DEFAULT_STATE_FILE");
    const auto* previous = std::getenv ("XDG_CONFIG_HOME");
    // The text is copied before setenv, because the pointer from getenv may no longer be valid
    // afterwards.
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv ("XDG_CONFIG_HOME", "/tmp/quorvane-config", 1);
    EXPECT_EQ (defaultStateFilePath()->getFullPathName(),
               "/tmp/quorvane-config/Corvo Audio/QUORVANE/Preferences/default-state.bin");
    // The pointer is only compared with null here, which tells a variable that was unset from one
    // that was empty, so each is restored as it was.
    if (previous != nullptr)
        ::setenv ("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        ::unsetenv ("XDG_CONFIG_HOME");
}
} // namespace tarvelo::state
