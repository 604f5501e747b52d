#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The editor's content choosers: the import chooser (packages, banks, presets, audio or a folder)
// and the export chooser of a user preset bank, both native, from the documents folder, and the
// file and bank name an export writes. [message]
namespace tarvelo::ui
{
std::unique_ptr<juce::FileChooser> makeContentChooser (bool exportMode);
int contentChooserFlags (bool exportMode);

// The chosen file with the bank extension in place of any other.
juce::File exportedBankFile (const juce::File& chosen);
// The chosen file's name without its extension.
juce::String exportedBankName (const juce::File& chosen);

// Opens a chooser and later calls the callback once.
using ContentChooserLaunch = std::function<void (juce::FileChooser&, int flags, std::function<void (const juce::FileChooser&)>)>;

// The chooser's own asynchronous launch until replaced.
void launchContentChooser (juce::FileChooser& chooser, int flags, std::function<void (const juce::FileChooser&)> done);

// Installs the launch of later choosers (tests answer them themselves); returns the one it replaces.
ContentChooserLaunch replaceContentChooserLaunch (ContentChooserLaunch launch);
} // namespace tarvelo::ui
