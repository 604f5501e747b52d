/*
 * Runs two package inspections at once on the shared job pool while the test thread refreshes the
 * catalog for the same base folder. Each job writes only to its own InspectionRun, and the test
 * thread reads the runs once the pool holds no jobs, so no lock is needed. The checks then show
 * that neither run picked up the other's stage folder, byte total or files.
 */
#include "content/ContentLibrary.h"

#include "content/ContentJobPool.h"
#include "content/integrity/ContentTexts.h"
#include "content/ImportPlan.h"
#include "content/ImportStage.h"
#include "support/PackageReviewFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <thread>

namespace tarvelo::state
{
namespace
{
// One inspection job's package and what it saw.
struct InspectionRun
{
    juce::File source;
    juce::int64 bytes = 0;
    std::vector<test::ProgressReport> reports;
    std::thread::id thread;
    bool mixedThreads = false;
    std::shared_ptr<ContentLibrary::Plan> plan;
    std::string failure;
};
} // namespace

TEST (PackageReviewConcurrency, TwoInspectionsOnThePoolKeepTheirOwnStagesAndProgress)
{
    test::PackageReviewFixture f;
    std::array<InspectionRun, 2> runs;
    for (std::size_t r = 0; r < runs.size(); ++r)
    {
        // The last argument is 4800 for the first package and 9600 for the second, so files with
        // the same relative path differ in size and a mix-up shows.
        test::LibraryPackageBuilder package (f.temp.file ("Package " + juce::String (int (r))));
        for (int i = 0; i < 12; ++i)
            package.addOneShot ("samples/" + juce::String (i) + ".wav", "s" + juce::String (i), "S" + juce::String (i), 1,
                                4800 * int (r + 1));
        package.write ([r] (juce::var& d) { test::fieldsOf (d).setProperty ("id", "package." + juce::String (int (r))); });
        runs[r].source = package.folder;
        runs[r].bytes = test::folderBytes (package.folder);
    }

    for (auto& run : runs)
        contentJobPool().addJob (std::function<juce::ThreadPoolJob::JobStatus()> ([&run, &f] {
            // Set before inspect is called, because the progress callback compares its own thread
            // with this one.
            run.thread = std::this_thread::get_id();
            const ProgressCallback progress = [&run] (const juce::String& stage, juce::int64 done, juce::int64 total) {
                // Once true it stays true, so a single report from another thread is enough to
                // fail the run.
                run.mixedThreads = run.mixedThreads || std::this_thread::get_id() != run.thread;
                run.reports.push_back ({ stage, done, total });
            };
            run.failure = test::failureOf ([&] { run.plan = ContentLibrary::inspect (run.source, f.base, 0, {}, progress); });
            return juce::ThreadPoolJob::jobHasFinished;
        }));
    ContentLibrary::refreshCatalog (f.base);
    for (int i = 0; i < 60000 && contentJobPool().getNumJobs() > 0; ++i)
        juce::Thread::sleep (1);
    ASSERT_EQ (contentJobPool().getNumJobs(), 0);

    for (std::size_t r = 0; r < runs.size(); ++r)
    {
        SCOPED_TRACE (int (r));
        const auto& run = runs[r];
        // Stops here on a failed inspection, since the plan read below would be null.
        ASSERT_EQ (run.failure, "");
        EXPECT_EQ (run.plan->id, "package." + juce::String (int (r)));
        EXPECT_EQ (run.plan->items.size(), 12u);
        EXPECT_FALSE (run.mixedThreads);
        // Only the copying stage is held to a total equal to the package's size in bytes.
        for (const auto& report : run.reports)
            if (report.stage == contentText::kStageCopying)
                EXPECT_EQ (report.total, run.bytes);
    }
    EXPECT_NE (runs[0].plan->stage->folder(), runs[1].plan->stage->folder());
    EXPECT_TRUE (runs[0].plan->stage->input().getChildFile ("samples/0.wav").existsAsFile());
    EXPECT_EQ (runs[0].plan->stage->input().getChildFile ("samples/0.wav").getSize(),
               runs[0].source.getChildFile ("samples/0.wav").getSize());
    EXPECT_NE (runs[0].plan->stage->input().getChildFile ("samples/0.wav").getSize(),
               runs[1].plan->stage->input().getChildFile ("samples/0.wav").getSize());
}
} // namespace tarvelo::state
