/*
 * Finds, reads and writes the file that holds the default state. Reader and writer ask for the
 * path anew on each call and apply the same size limits, so an empty or oversized state is neither
 * stored nor loaded.
 */
#include "state/DefaultStateFile.h"

#include "platform/AtomicFileReplace.h"
#include "platform/EnvironmentText.h"
#include "platform/PlatformFolders.h"
#include "state/StateTexts.h"

namespace tarvelo::state
{
namespace
{
bool allowedSize (juce::int64 bytes) noexcept { return bytes >= 1 && bytes <= kMaxDefaultStateBytes; }
} // namespace

std::optional<juce::File> defaultStateFilePath()
{
    constexpr const char* kVariable = "QUORVANE_DEFAULT_STATE_FILE";
    if (platform::environmentText (kVariable)) // set but not absolute: no file at all
        return platform::environmentFile (kVariable);
    return platform::userProductFolder().getChildFile ("Preferences").getChildFile ("default-state.bin");
}

bool readDefaultStateFile (juce::MemoryBlock& out)
{
    const auto file = defaultStateFilePath();
    if (! file || ! file->existsAsFile() || ! allowedSize (file->getSize()))
        return false;

    juce::FileInputStream in (*file);
    if (! in.openedOk())
        return false;
    juce::MemoryBlock read;
    // Asks for one byte more than allowed, so a file that grew since the size check gives 2097153
    // bytes and is refused instead of being cut to an acceptable length.
    const auto got = in.readIntoMemoryBlock (read, kMaxDefaultStateBytes + 1);
    if (in.getStatus().failed() || ! allowedSize (juce::int64 (got)))
        return false;
    // Swapped in only after the last check, so out keeps its old content on every failure.
    out.swapWith (read);
    return true;
}

juce::String writeDefaultStateFile (const juce::MemoryBlock& state)
{
    const auto file = defaultStateFilePath();
    if (! file || ! allowedSize (juce::int64 (state.getSize())))
        return kDefaultStateNotSaved;

    // The folder has to exist before the file can be replaced in it; one that already exists
    // counts as success.
    const auto folder = file->getParentDirectory();
    const auto created = folder.createDirectory();
    if (created.failed())
        return folder.getFullPathName() + "\n" + created.getErrorMessage();

    if (platform::replaceFileAtomically (*file, state.getData(), state.getSize()).isNotEmpty())
        return kCouldNotSave + file->getFullPathName();
    return {};
}
} // namespace tarvelo::state
