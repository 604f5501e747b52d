/*
 * Builds the import or export file chooser and opens it through one replaceable launch function. A
 * caller makes a chooser, takes the flags for the same mode, and hands both to
 * launchContentChooser with a callback. After an export choice, the two exported helpers derive
 * the file to write and the bank's name from the chosen file.
 */
#include "editor/content/ContentFileChoosers.h"

#include "editor/content/ContentImportTexts.h"
#include "platform/MessageThread.h"
#include "presets/BankArchiveFormat.h"

#include <utility>

namespace tarvelo::ui
{
namespace
{
juce::File documents()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

// Returned by reference so that replaceContentChooserLaunch can swap the stored function in place.
// It is created on first use and starts as the chooser's own launchAsync.
ContentChooserLaunch& currentLaunch()
{
    static ContentChooserLaunch launch = [] (juce::FileChooser& chooser, int flags,
                                             std::function<void (const juce::FileChooser&)> done)
    { chooser.launchAsync (flags, std::move (done)); };
    return launch;
}
} // namespace

std::unique_ptr<juce::FileChooser> makeContentChooser (bool exportMode)
{
    if (exportMode)
        return std::make_unique<juce::FileChooser> (importtext::kExportChooserTitle,
                                                    documents().getChildFile (importtext::kExportDefaultName),
                                                    importtext::kExportPattern, true, false);
    return std::make_unique<juce::FileChooser> (importtext::kImportChooserTitle, documents(), importtext::kImportPatterns,
                                                true, false);
}

int contentChooserFlags (bool exportMode)
{
    using Browser = juce::FileBrowserComponent;
    return exportMode ? Browser::saveMode | Browser::canSelectFiles | Browser::warnAboutOverwriting
                      : Browser::openMode | Browser::canSelectFiles | Browser::canSelectDirectories;
}

juce::File exportedBankFile (const juce::File& chosen)
{
    // Both this and exportedBankName drop the part after the last dot, so file and bank name
    // agree: "Pads.old" becomes "Pads" with the bank extension, and the bank is called "Pads".
    return chosen.withFileExtension (state::bankArchive::kExtension);
}

juce::String exportedBankName (const juce::File& chosen)
{
    return chosen.getFileNameWithoutExtension();
}

// The dialog is asynchronous, so this returns before the user has chosen; the caller must keep the
// chooser alive until the callback has run.
void launchContentChooser (juce::FileChooser& chooser, int flags, std::function<void (const juce::FileChooser&)> done)
{
    jassert (onMessageThread());
    currentLaunch() (chooser, flags, std::move (done));
}

ContentChooserLaunch replaceContentChooserLaunch (ContentChooserLaunch launch)
{
    // The stored launch has no lock; using it on the message thread alone is what keeps a swap and
    // a launch apart. An empty function must not be installed, as calling it throws
    // std::bad_function_call.
    jassert (onMessageThread());
    // The returned function lets the caller put the earlier launch back afterwards.
    return std::exchange (currentLaunch(), std::move (launch));
}
} // namespace tarvelo::ui
