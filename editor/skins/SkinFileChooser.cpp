/*
 * Holds one file chooser from open() until its result has been dealt with. The result passes from
 * the launch callback through resultHandler() to finished(), which posts the chooser's release and
 * then calls the import. Both the callback and the posted message check a weak reference, as
 * either may arrive after this object is gone.
 */
#include "editor/skins/SkinFileChooser.h"

#include "editor/skins/SkinPackageTexts.h"

#include <utility>

namespace tarvelo::skin
{
SkinFileChooser::SkinFileChooser (ImportFile importFileToUse, Launch launchToUse)
    : importFile (std::move (importFileToUse)), launch (std::move (launchToUse))
{
}

void SkinFileChooser::launchAsync (juce::FileChooser& chooserToLaunch, int flags,
                                   std::function<void (const juce::FileChooser&)> done)
{
    chooserToLaunch.launchAsync (flags, std::move (done));
}

void SkinFileChooser::open()
{
    if (chooser != nullptr)
        return;
    chooser = std::make_unique<juce::FileChooser> (skintext::kChooserTitle,
                                                   juce::File::getSpecialLocation (juce::File::userDocumentsDirectory),
                                                   skintext::kChooserPattern, true);
    constexpr auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    launch (*chooser, flags, [handler = resultHandler()] (const juce::FileChooser& done) { handler (done.getResult()); });
}

std::function<void (const juce::File&)> SkinFileChooser::resultHandler()
{
    return [weak = juce::WeakReference<SkinFileChooser> (this)] (const juce::File& chosen)
    {
        if (weak != nullptr)
            weak->finished (chosen);
    };
}

void SkinFileChooser::finished (const juce::File& chosen)
{
    // Until this message runs the chooser is still set, so open() does nothing, even when called
    // from within the import.
    juce::MessageManager::callAsync ([weak = juce::WeakReference<SkinFileChooser> (this)]
                                     {
                                         if (weak != nullptr)
                                             weak->chooser.reset();
                                     });
    // A dismissed chooser gives an empty File, which is not imported; the release above is posted
    // all the same.
    if (chosen != juce::File() && importFile)
        importFile (chosen);
}
} // namespace tarvelo::skin
