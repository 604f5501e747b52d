#include "content/ImportStage.h"

#include "content/ContentJobPool.h"
#include "content/integrity/ContentTexts.h"
#include "content/ImportPlan.h"
#include "support/FailureText.h"
#include "support/LongCopyJob.h"
#include "support/ScopedTempFolder.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
using test::TestChildProcess;
using Purpose = ContentLibrary::Stage::Purpose;

// Queued pool work that holds a plan until it runs or is deleted unrun.
class PlanHoldingJob final : public juce::ThreadPoolJob
{
public:
    explicit PlanHoldingJob (std::shared_ptr<ContentLibrary::Plan> planToHold)
        : juce::ThreadPoolJob ("Plan holder"), plan (std::move (planToHold))
    {
    }

    JobStatus runJob() override
    {
        plan.reset();
        return jobHasFinished;
    }

private:
    std::shared_ptr<ContentLibrary::Plan> plan;
};

// Until every job queued so far has run.
void waitForPool()
{
    for (int i = 0; i < 30000 && contentJobPool().getNumJobs() > 0; ++i)
        juce::Thread::sleep (1);
    ASSERT_EQ (contentJobPool().getNumJobs(), 0);
}

juce::Array<juce::File> stageFoldersIn (const juce::File& root)
{
    return root.findChildFiles (juce::File::findDirectories, false);
}

// Arguments: the content root, then where the last reference to a plan's stage is when the
// process exits: "queued", in a job queued behind long copies on both pool threads, which the
// pool's destructor deletes unrun; "released", dropped here with both pool threads busy, so that
// its own deletion job is still queued at exit; or "outliving", in a static made before the pool,
// so released after the pool is gone.
const test::ChildRole exitHoldingStage { "exitHoldingStage", [] (const juce::StringArray& args, const test::Mailbox& mailbox) {
    static std::shared_ptr<ContentLibrary::Plan> outliving;
    auto plan = std::make_shared<ContentLibrary::Plan>();
    plan->stage = ContentLibrary::Stage::create (juce::File (args[0]), Purpose::inspect);
    mailbox.post ("stage", plan->stage->folder().getFullPathName());
    if (args[1] == "outliving")
    {
        outliving = std::move (plan);
        contentJobPool();
    }
    else
    {
        if (! test::occupyContentPool (contentJobPool(), mailbox))
            return 3;
        if (args[1] == "released")
            plan.reset();
        else
            contentJobPool().addJob (new PlanHoldingJob (std::move (plan)), true);
    }
    mailbox.post ("exiting");
    return 0;
} };
} // namespace

TEST (ImportStage, FoldersAreNamedByPurposeAndNeverShared)
{
    test::ScopedTempFolder temp;
    const auto root = temp.file ("QUORVANE Content");
    const auto first = ContentLibrary::Stage::create (root, Purpose::inspect);
    const auto second = ContentLibrary::Stage::create (root, Purpose::inspect);
    const auto publish = ContentLibrary::Stage::create (root, Purpose::publish);

    EXPECT_NE (first->folder(), second->folder());
    for (const auto& stage : { first, second })
    {
        EXPECT_EQ (stage->folder().getParentDirectory(), root);
        EXPECT_TRUE (stage->folder().getFileName().startsWith (".inspect-"));
        EXPECT_TRUE (stage->input().isDirectory());
        EXPECT_EQ (stage->input(), stage->folder().getChildFile ("input"));
    }
    EXPECT_TRUE (publish->folder().getFileName().startsWith (".publish-"));
    EXPECT_TRUE (publish->folder().isDirectory());
    EXPECT_FALSE (publish->input().exists());
    // The rest of the name is a UUID's text.
    EXPECT_EQ (publish->folder().getFileName().fromFirstOccurrenceOf ("-", false, false).length(), 32);
}

TEST (ImportStage, TheLastReferenceDeletesTheFolderOnThePoolAndAReleasedStageKeepsIt)
{
    test::ScopedTempFolder temp;
    const auto root = temp.file ("QUORVANE Content");
    auto plan = std::make_shared<ContentLibrary::Plan>();
    plan->stage = ContentLibrary::Stage::create (root, Purpose::inspect);
    const auto deleted = plan->stage->folder();
    plan->stage->input().getChildFile ("nested/file.bin").create();
    auto sharer = plan; // the panel and an install job share one plan

    auto kept = ContentLibrary::Stage::create (root, Purpose::publish);
    const auto keptFolder = kept->folder();
    kept->release();
    kept.reset();

    plan.reset();
    waitForPool();
    EXPECT_TRUE (deleted.isDirectory()) << "a reference is still held";
    sharer.reset();
    waitForPool();
    EXPECT_FALSE (deleted.exists());
    EXPECT_TRUE (keptFolder.isDirectory());
}

TEST (ImportStage, AStageThatCannotBeCreatedThrows)
{
    test::ScopedTempFolder temp;
    const auto blocker = temp.file ("QUORVANE Content");
    blocker.create(); // a file where the content root should be
    EXPECT_EQ (test::failureOf ([&] { ContentLibrary::Stage::create (blocker, Purpose::inspect); }),
               contentText::kCannotCreateStagingFolder);
}

TEST (ImportStage, AProcessExitingWhileTheLastReferenceIsQueuedOrOutlivesThePoolLeavesNoStageFolder)
{
    for (const auto* holder : { "queued", "released", "outliving" })
    {
        test::ScopedTempFolder temp;
        const auto root = temp.file ("QUORVANE Content");
        TestChildProcess child ("exitHoldingStage", { root.getFullPathName(), holder });
        ASSERT_TRUE (child.started());
        const auto stage = child.waitFor ("stage", 30000);
        ASSERT_TRUE (stage) << holder << "\n" << child.output();
        ASSERT_TRUE (child.waitFor ("exiting", 30000)) << holder << "\n" << child.output();
        EXPECT_EQ (child.waitForExit (30000), std::optional<juce::uint32> (0)) << holder << "\n" << child.output();
        EXPECT_FALSE (juce::File (*stage).exists()) << holder;
        EXPECT_TRUE (stageFoldersIn (root).isEmpty()) << holder;
    }
}

TEST (ImportPlan, DefaultsAndCountsByKindFollowTheMask)
{
    ContentLibrary::Plan plan;
    EXPECT_EQ (plan.packageVersion, "1");
    EXPECT_EQ (plan.totalBytes, 0);
    EXPECT_EQ (plan.stage, nullptr);
    EXPECT_TRUE (plan.blocker.isEmpty());

    for (const int kind : { 1, 4, 4, 8, 2, 8, 8 })
    {
        ContentLibrary::Item item;
        item.kind = kind;
        plan.items.push_back (item);
    }
    EXPECT_EQ (plan.countByKind (15), (std::array<int, 4> { 1, 1, 2, 3 }));
    EXPECT_EQ (plan.countByKind (1 | 8), (std::array<int, 4> { 1, 0, 0, 3 }));
    EXPECT_EQ (plan.countByKind (0), (std::array<int, 4> {}));
}
} // namespace tarvelo::state
