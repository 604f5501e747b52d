#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Every folder the editor shows in the system's file browser goes through one process-wide
// function (File::revealToUser, xdg-open here); tests replace it to see the folders. Message thread.
namespace tarvelo::ui
{
using FolderRevealer = std::function<void (const juce::File&)>;

// Installs the function; returns the one it replaces.
FolderRevealer replaceFolderRevealer (FolderRevealer revealer);

void revealFolder (const juce::File& folder);
} // namespace tarvelo::ui
