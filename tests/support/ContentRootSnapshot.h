#pragma once

#include "content/integrity/Sha256Digests.h"

#include <juce_core/juce_core.h>

#include <map>

// What is installed in a content root: every file of its receipts and package folders (the
// children whose names do not start with "."), by path, with its digest. Staging folders and the
// root's own existence are left out.
namespace tarvelo::test
{
using ContentRootSnapshot = std::map<juce::String, juce::String>;

inline ContentRootSnapshot snapshotInstalledContent (const juce::File& contentRoot)
{
    ContentRootSnapshot snapshot;
    for (const auto& child : contentRoot.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
    {
        if (child.getFileName().startsWith ("."))
            continue;
        snapshot[child.getFileName()] = child.isDirectory() ? "folder" : state::sha256HexOfFile (child);
        for (const auto& file : child.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            snapshot[file.getRelativePathFrom (contentRoot)] = state::sha256HexOfFile (file);
    }
    return snapshot;
}
} // namespace tarvelo::test
