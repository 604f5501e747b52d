#include "state/DefaultStateFile.h"

#include "platform/AtomicFileReplace.h"
#include "platform/BoundedJson.h"
#include "platform/PlatformFolders.h"
#include "state/StateTexts.h"

#include <cstdlib>

namespace tarvelo::state
{
namespace
{
bool allowedSize (juce::int64 bytes) noexcept { return bytes >= 1 && bytes <= kMaxDefaultStateBytes; }
} // namespace

std::optional<juce::File> defaultStateFilePath()
{
    if (const auto* variable = std::getenv ("QUORVANE_DEFAULT_STATE_FILE"))
    {
        const auto path = juce::String::fromUTF8 (variable);
        if (! platform::isValidUtf8 (path) || ! juce::File::isAbsolutePath (path))
            return std::nullopt;
        return juce::File (path);
    }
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
    const auto got = in.readIntoMemoryBlock (read, kMaxDefaultStateBytes + 1);
    if (in.getStatus().failed() || ! allowedSize (juce::int64 (got)))
        return false;
    out.swapWith (read);
    return true;
}

juce::String writeDefaultStateFile (const juce::MemoryBlock& state)
{
    const auto file = defaultStateFilePath();
    if (! file || ! allowedSize (juce::int64 (state.getSize())))
        return kDefaultStateNotSaved;

    const auto folder = file->getParentDirectory();
    const auto created = folder.createDirectory();
    if (created.failed())
        return folder.getFullPathName() + "\n" + created.getErrorMessage();

    if (platform::replaceFileAtomically (*file, state.getData(), state.getSize()).isNotEmpty())
        return kCouldNotSave + file->getFullPathName();
    return {};
}
} // namespace tarvelo::state
