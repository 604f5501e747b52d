/*
 * Lists the files below a folder with a list of pending folders instead of recursion, and gives up
 * the whole scan at the first entry it refuses. FolderWalk passes each entry to visit, which
 * records a file, skips clutter or asks for a descent. scanContentFolder then sorts what was
 * collected.
 */
#include "content/ContentFolderScan.h"

#include "content/ArchiveEntryFilter.h"
#include "content/ContentPaths.h"
#include "content/integrity/ContentTexts.h"
#include "content/OrdinaryFiles.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
[[noreturn]] void fail (const juce::String& sentence)
{
    throw std::runtime_error (sentence.toStdString());
}

class FolderWalk
{
public:
    explicit FolderWalk (const juce::File& walkedRoot) : root (walkedRoot) {}

    std::vector<juce::File> run()
    {
        std::vector<juce::File> pending { root };
        while (! pending.empty())
        {
            const auto folder = pending.back();
            pending.pop_back();
            for (const auto& entry : listFolderEntries (folder))
                if (visit (entry))
                    pending.push_back (entry.file);
        }
        // files is a member, so it needs an explicit move; the walk is spent afterwards and serves
        // for one run.
        return std::move (files);
    }

private:
    // True for a folder to descend into.
    bool visit (const platform::FolderEntry& listed)
    {
        // Counted before the clutter test, so skipped entries use up the limit too.
        if (++entryCount > kMaxContentFolderEntries)
            fail (contentText::kTooManyEntriesOrLink);
        if (! listed.hasUtf8Name())
            fail (unsafeContentPathMessage (portableRelativePath (juce::File (listed.shownPath), root)));

        const auto& entry = listed.file;
        // Tested before the clutter names, so a link called "README.md" is refused rather than
        // skipped, and before isDirectory, which would follow the link.
        if (entry.isSymbolicLink())
            fail (contentText::kTooManyEntriesOrLink);
        const auto path = portableRelativePath (entry, root);
        if (isIgnorableArchiveEntry (path))
            return false;
        validateContentPath (path);
        // "Kick.wav" and "kick.wav" both become "kick.wav", so the second insert fails. Folders go
        // into the same set, so "Drums" and "drums" collide as well.
        if (! lowerCasePaths.insert (path.toLowerCase()).second)
            fail (contentText::kCaseCollidingPaths);

        if (entry.isDirectory())
            return true;
        // A FIFO, socket or device would block or never end when read.
        if (! platform::isRegularFileEntry (entry))
            fail (contentText::kContentFileIncomplete + entry.getFileName());
        files.push_back (entry);
        return false;
    }

    const juce::File root;
    int entryCount = 0;
    std::set<juce::String> lowerCasePaths;
    std::vector<juce::File> files;
};
} // namespace

std::vector<juce::File> scanContentFolder (const juce::File& folder)
{
    if (! isOrdinaryFolder (folder))
        fail (contentText::kChooseOrdinaryFolder);

    auto files = FolderWalk (folder).run();
    // The walk's order depends on how the folders were listed; sorting removes that dependence.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
    return files;
}
} // namespace tarvelo::state
