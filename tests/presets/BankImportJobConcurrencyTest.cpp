/*
 * Destroys the processor, and with it the preset manager, while a bank import is queued or already
 * staging, then waits for the import jobs to end. The callback must never have run, and neither a
 * staging folder nor the bank may remain in the user folder.
 */
#include "support/BankImportJobFixture.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
using test::ImportCallbackRecord;
using test::ImportingProcessor;

bool hasStagingFolder (const juce::File& user)
{
    return user.findChildFiles (juce::File::findDirectories, false, ".bank-import-*").size() > 0;
}

juce::File writeBankFolder (const juce::File& folder, int presets)
{
    for (int i = 0; i < presets; ++i)
        test::writePreset (folder.getChildFile ("p" + juce::String (i) + ".quorvanepreset"), "Preset " + juce::String (i), "KEYS");
    return folder;
}

// The manager goes while its import is queued, or while the job stages presets.
TEST (BankImportJobConcurrency, AManagerDestroyedDuringAnImportLeavesNoStagingFolderAndNeverCallsBack)
{
    for (const bool whileStaging : { false, true })
    {
        SCOPED_TRACE (whileStaging ? "while staging" : "while queued");
        ImportingProcessor importing;
        ASSERT_TRUE (test::waitForInstalledScan (importing.manager()));
        const auto source = writeBankFolder (importing.folders.temp.file ("Sources/Keys"), 300);
        std::optional<test::PoolBlocker> queued;
        // Has to be in the pool before the import is started, or the job could run at once.
        if (! whileStaging)
            queued.emplace (bankImportPool(), 1);

        ImportCallbackRecord record;
        importing.manager().importBankAsync (source, record.callback());
        // Polls each millisecond and gives up after 60000 rounds; the 300 presets give it time to
        // see the folder while staging still goes on.
        if (whileStaging)
            for (int waited = 0; ! hasStagingFolder (importing.folders.user) && waited < 60000; ++waited)
                juce::Thread::sleep (1);
        importing.processor.reset();
        // Released only now, so the queued job cannot have begun before its manager was gone.
        queued.reset();

        ASSERT_TRUE (test::waitForImportJobs());
        EXPECT_EQ (record.calls, 0);
        EXPECT_FALSE (hasStagingFolder (importing.folders.user));
        EXPECT_FALSE (importing.folders.user.getChildFile ("Keys").exists());
    }
}
} // namespace
} // namespace tarvelo::state
