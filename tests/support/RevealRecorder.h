#pragma once

#include "editor/support/FolderReveal.h"

#include <utility>
#include <vector>

namespace tarvelo::test
{
// Records the folders the editor reveals while it lives, in place of the system's file browser.
struct RevealRecorder
{
    RevealRecorder()
        : previous (ui::replaceFolderRevealer ([this] (const juce::File& folder) { revealed.push_back (folder); }))
    {
    }
    ~RevealRecorder() { ui::replaceFolderRevealer (std::move (previous)); }
    RevealRecorder (const RevealRecorder&) = delete;
    RevealRecorder& operator= (const RevealRecorder&) = delete;

    std::vector<juce::File> revealed;
    ui::FolderRevealer previous;
};
} // namespace tarvelo::test
