/*
 * Lists and deletes folder contents through readdir, handling names as raw byte strings. Listing
 * makes a File only for a strict UTF-8 name and recurses through that File; deletion joins byte
 * paths instead, so it also reaches inside folders that listing does not enter. Both check an
 * entry with lstat before descending into it, so a link found inside a folder is not followed.
 */
#include "platform/FolderListing.h"

#include "platform/ShownUtf8.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace tarvelo::platform
{
namespace
{
using Folder = std::unique_ptr<DIR, int (*) (DIR*)>;

// The handle closes itself on every way out, including a stopped visit; a null handle from a
// failed opendir is not passed to closedir.
Folder openFolder (const std::string& path)
{
    return Folder (opendir (path.c_str()), closedir);
}

bool isOnlyPoints (const std::string& name)
{
    return name.find_first_not_of ('.') == std::string::npos;
}

bool isFolderNotLink (const std::string& path)
{
    struct stat info {};
    return lstat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode);
}

// The entry's file keeps the folder's own text; only the name is checked and decoded here.
FolderEntry entryFor (const juce::File& folder, const std::string& name)
{
    const auto prefix = juce::File::addTrailingSeparator (folder.getFullPathName());
    FolderEntry entry;
    if (isStrictUtf8 (name.data(), name.size()))
        entry.file = juce::File::createFileWithoutCheckingPath (prefix
                                                                + juce::String::fromUTF8 (name.data(), int (name.size())));
    entry.shownPath = entry.hasUtf8Name() ? entry.file.getFullPathName() : prefix + shownUtf8 (name.data(), name.size());
    return entry;
}

// Skips only "." and "..": an entry named "..." is deleted too, although visitFolder leaves it
// out.
bool deleteRawRecursively (const std::string& path)
{
    // One failure keeps this false, yet the loop goes on: the recursive call stands left of the
    // &&, so the siblings are still deleted.
    bool deleted = true;
    if (isFolderNotLink (path))
        if (const auto folder = openFolder (path))
            while (const auto* found = readdir (folder.get()))
                if (const std::string name (found->d_name); name != "." && name != "..")
                    deleted = deleteRawRecursively (path + '/' + name) && deleted;
    // rmdir takes only an empty folder, so this must follow the loop over the contents.
    return (isFolderNotLink (path) ? rmdir (path.c_str()) : unlink (path.c_str())) == 0 && deleted;
}
} // namespace

bool visitFolder (const juce::File& folder, bool recursive, const FolderVisit& visit)
{
    const auto path = folder.getFullPathName().toStdString();
    const auto listing = openFolder (path);
    // A folder that cannot be opened counts as having no entries, not as a stopped visit.
    if (listing == nullptr)
        return true;
    while (const auto* found = readdir (listing.get()))
    {
        const std::string name (found->d_name);
        if (isOnlyPoints (name))
            continue;
        const auto entry = entryFor (folder, name);
        if (! visit (entry))
            return false;
        // Tested after the visit, so a folder that the visit itself removed is not entered.
        if (recursive && entry.hasUtf8Name() && isFolderNotLink (path + '/' + name)
            && ! visitFolder (entry.file, true, visit))
            return false;
    }
    return true;
}

bool deleteRecursively (const juce::File& file)
{
    const auto path = file.getFullPathName().toStdString();
    struct stat info {};
    return path.empty() || lstat (path.c_str(), &info) != 0 || deleteRawRecursively (path);
}
} // namespace tarvelo::platform
