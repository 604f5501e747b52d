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

bool isFolderFollowingLinks (const std::string& path)
{
    struct stat info {};
    return stat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode);
}

bool visitRawFolder (const std::string& folderPath, bool recursive, const FolderVisit& visit)
{
    const auto folder = openFolder (folderPath);
    if (folder == nullptr)
        return true;
    const auto prefix = folderPath.back() == '/' ? folderPath : folderPath + '/';
    while (const auto* found = readdir (folder.get()))
    {
        const std::string name (found->d_name);
        if (isOnlyPoints (name))
            continue;
        const auto path = prefix + name;
        const bool utf8 = isStrictUtf8 (name.data(), name.size());
        FolderEntry entry;
        entry.shownPath = shownUtf8 (path.data(), path.size());
        if (utf8)
            entry.file = juce::File::createFileWithoutCheckingPath (entry.shownPath);
        if (! visit (entry))
            return false;
        if (recursive && utf8 && isFolderNotLink (path) && ! visitRawFolder (path, true, visit))
            return false;
    }
    return true;
}

bool deleteRawRecursively (const std::string& path, bool followLinks)
{
    bool deleted = true;
    if (followLinks ? isFolderFollowingLinks (path) : isFolderNotLink (path))
        if (const auto folder = openFolder (path))
            while (const auto* found = readdir (folder.get()))
                if (const std::string name (found->d_name); name != "." && name != "..")
                    deleted = deleteRawRecursively (path + '/' + name, followLinks) && deleted;
    return (isFolderNotLink (path) ? rmdir (path.c_str()) : unlink (path.c_str())) == 0 && deleted;
}
} // namespace

bool visitFolder (const juce::File& folder, bool recursive, const FolderVisit& visit)
{
    return visitRawFolder (folder.getFullPathName().toStdString(), recursive, visit);
}

bool deleteRecursively (const juce::File& file, bool followLinks)
{
    const auto path = file.getFullPathName().toStdString();
    struct stat info {};
    return path.empty() || lstat (path.c_str(), &info) != 0 || deleteRawRecursively (path, followLinks);
}

} // namespace tarvelo::platform
