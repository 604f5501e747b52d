#include "content/ImportStage.h"

#include "content/ContentJobPool.h"
#include "content/integrity/ContentTexts.h"
#include "platform/FolderListing.h"

#include <stdexcept>

namespace tarvelo::state
{
namespace
{
// Holds only the folder, so it may run long after every plan is gone. The framework's pool deletes
// jobs still queued when it shuts down without running them: such a job deletes its folder as it
// goes, on the thread that stops the pool.
class FolderDeletionJob : public juce::ThreadPoolJob
{
public:
    explicit FolderDeletionJob (juce::File folderToDelete)
        : juce::ThreadPoolJob ("Content staging clean-up"), folder (std::move (folderToDelete))
    {
    }

    ~FolderDeletionJob() override
    {
        if (! deleted)
            platform::deleteRecursively (folder);
    }

    JobStatus runJob() override
    {
        platform::deleteRecursively (folder); // a failure leaves a folder nobody reads again
        deleted = true;
        return jobHasFinished;
    }

private:
    const juce::File folder;
    bool deleted = false;
};

juce::String folderPrefix (ContentLibrary::Stage::Purpose purpose)
{
    return purpose == ContentLibrary::Stage::Purpose::inspect ? ".inspect-" : ".publish-";
}
} // namespace

std::shared_ptr<ContentLibrary::Stage> ContentLibrary::Stage::create (const juce::File& contentRoot, Purpose purpose)
{
    const auto folder = contentRoot.getChildFile (folderPrefix (purpose) + juce::Uuid().toString());
    std::shared_ptr<Stage> stage (new Stage (folder));
    const auto made = purpose == Purpose::inspect ? stage->input().createDirectory() : folder.createDirectory();
    if (made.failed() || ! folder.isDirectory() || folder.isSymbolicLink())
        throw std::runtime_error (contentText::kCannotCreateStagingFolder);
    return stage;
}

ContentLibrary::Stage::~Stage()
{
    if (released.load())
        return;
    if (! addContentJobUnlessClosing (std::make_unique<FolderDeletionJob> (root)))
        platform::deleteRecursively (root);
}
} // namespace tarvelo::state
