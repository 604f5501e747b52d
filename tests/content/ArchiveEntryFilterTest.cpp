/*
 * Pins which archive entry paths count as ignorable clutter and which near misses must stay
 * content.
 */
#include "content/ArchiveEntryFilter.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
TEST (ArchiveEntryFilter, SystemAndDocumentationClutterIsIgnorableEverythingElseIsContent)
{
    for (const char* clutter : { "__MACOSX/a.png", "__MACOSX/skins/._b.png", "x/._y", "._root", ".DS_Store",
                                 "a/b/.DS_Store", "a/readme.TXT", "README.md", "docs/Readme.Md", "LICENSE.txt",
                                 "pack/license.TXT" })
        EXPECT_TRUE (isIgnorableArchiveEntry (clutter)) << clutter;

    // The system names match by exact case and position: __MACOSX only as the first folder,
    // .DS_Store only as the last name. Readme and license names ignore case but need the listed
    // extensions.
    for (const char* content : { "a/__MACOSX/x", "__macosx/a.png", "a/.ds_store", ".DS_Store/x.png", "README.rst",
                                 "README", "LICENSE", "README.txt.bak", ".hidden", "a/_.y", "presets/lead.quorvanepreset" })
        EXPECT_FALSE (isIgnorableArchiveEntry (content)) << content;
}
} // namespace tarvelo::state
