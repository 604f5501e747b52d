/*
 * Checks replaceFileByRename against real files with a rename that can be told to refuse at first.
 * CountedCalls swaps the rename and pause entries of the shared table behind fileReplaceCalls,
 * counts the attempts and restores the table when it ends. The table of cases fixes the retry
 * rule: up to five attempts with a pause between them, and the last error returned when all are
 * refused.
 */
#include "platform/FileReplace.h"

#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace tarvelo::platform
{
namespace
{
// The system calls for one test: renames counted, the first `refusals` answered EBUSY, pauses recorded.
class CountedCalls
{
public:
    explicit CountedCalls (int refusalsToAnswer) : refusals (refusalsToAnswer)
    {
        auto& calls = fileReplaceCalls();
        calls.rename = [this] (const std::string& from, const std::string& to) {
            ++renames;
            // With refusals = 4, calls one to four answer EBUSY and the fifth goes to the system's
            // rename.
            return renames <= refusals ? EBUSY : systemFileReplaceCalls().rename (from, to);
        };
        // The pause is noted but not slept, so the retries cost the test no time.
        calls.pause = [this] (int milliseconds) { pauses.push_back (milliseconds); };
    }
    ~CountedCalls() { fileReplaceCalls() = systemFileReplaceCalls(); }
    // The lambdas hold `this`, and a copy's destructor would reset the table too early.
    CountedCalls (const CountedCalls&) = delete;
    CountedCalls& operator= (const CountedCalls&) = delete;

    const int refusals;
    int renames = 0;
    std::vector<int> pauses;
};
} // namespace

TEST (FileReplace, RenamesOverAnExistingOrAbsentDestinationAndRetriesFiveTimesApart)
{
    struct Case
    {
        bool destinationExists;
        int refusals;
        int expectedError;
        int expectedRenames;
    };
    const Case cases[] = {
        { true, 0, 0, 1 },
        { false, 0, 0, 1 },
        { true, 4, 0, 5 },      // the fifth attempt succeeds
        { true, 5, EBUSY, 5 },  // all five refused: nothing changed
        { false, 9, EBUSY, 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "exists " << c.destinationExists << ", refusals " << c.refusals);
        test::ScopedTempFolder temp;
        const auto source = temp.file ("new.bin"), destination = temp.file ("old.bin");
        source.replaceWithText ("new");
        if (c.destinationExists)
            destination.replaceWithText ("old");
        CountedCalls calls (c.refusals);

        EXPECT_EQ (replaceFileByRename (source, destination), c.expectedError);
        EXPECT_EQ (calls.renames, c.expectedRenames);
        // Pauses lie between attempts, none after the last: five renames give four entries of
        // kReplacePauseMs, one rename gives an empty list. The parentheses select the
        // count-and-value constructor.
        EXPECT_EQ (calls.pauses, std::vector<int> (size_t (c.expectedRenames - 1), kReplacePauseMs));
        if (c.expectedError == 0)
        {
            EXPECT_EQ (destination.loadFileAsString(), "new");
            EXPECT_FALSE (source.exists());
        }
        else
        {
            EXPECT_EQ (source.loadFileAsString(), "new");
            // A destination that was absent must still read as empty, just as an existing one must
            // keep "old".
            EXPECT_EQ (destination.existsAsFile() ? destination.loadFileAsString() : juce::String(), c.destinationExists ? "old" : "");
        }
    }
}

TEST (FileReplace, AMissingSourceOrAFolderAtTheDestinationFailsWithTheSystemsError)
{
    test::ScopedTempFolder temp;
    const auto source = temp.file ("new.bin"), folder = temp.file ("taken");
    CountedCalls calls (0);
    // The source has not been written yet, so the system's rename answers ENOENT.
    EXPECT_EQ (replaceFileByRename (source, temp.file ("x.bin")), ENOENT);
    source.replaceWithText ("new");
    folder.createDirectory();
    // rename() refuses to put a file over a folder even when the folder is empty, and the source
    // must survive that.
    EXPECT_EQ (replaceFileByRename (source, folder), EISDIR);
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (source.loadFileAsString(), "new");
}
} // namespace tarvelo::platform
