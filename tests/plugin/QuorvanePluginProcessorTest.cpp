/*
 * Creates the plugin's editor through its processor and checks that it is the product's own window
 * in the production layout, and that opening it makes the embedded face the default for framework
 * text. Both tests declare the settings fixture first, so the two environment variables point into
 * a temporary folder before the processor and editor exist and until both are destroyed.
 */
#include "plugin/QuorvanePluginProcessor.h"

#include "editor/EditorFactory.h"
#include "editor/ProductionOverlay.h"
#include "editor/settings/SettingsFiles.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/window/TarveloAudioProcessorEditor.h"

#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The editor reads the interface settings; keep them out of the user's folder.
struct PluginEditorSettings
{
    // Must stay the first member: the two variables below take their paths from it, and reverse
    // destruction removes it last.
    tarvelo::test::ScopedTempFolder temp;
    tarvelo::test::ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    tarvelo::test::ScopedEnvironment interface { tarvelo::ui::kInterfaceSettingsVariable,
                                                 temp.file ("QuorvaneInterface.settings").getFullPathName().toStdString() };
};
} // namespace

TEST (QuorvanePluginProcessor, OpensItsOwnEditorInTheProductionLayoutOnTheR73MainPage)
{
    PluginEditorSettings settings;
    QuorvanePluginProcessor processor;
    EXPECT_TRUE (processor.hasEditor());
    // Declared after the processor, so it is destroyed first; the editor refers back to that
    // processor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getAudioProcessor(), &processor);
    // A generic editor would also be non-null, so this cast has to fail.
    EXPECT_EQ (dynamic_cast<juce::GenericAudioProcessorEditor*> (editor.get()), nullptr);
    auto* window = dynamic_cast<TarveloAudioProcessorEditor*> (editor.get());
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isProductionLayout());
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (0, 0, 1210, 679));
    EXPECT_NE (dynamic_cast<tarvelo::ui::ProductionOverlay*> (window->getArtboard().pageIn (tarvelo::ui::ArtboardPage::productionMain)),
               nullptr);
}

TEST (QuorvanePluginProcessor, TheEditorDrawsFrameworkTextInTheEmbeddedFace)
{
    PluginEditorSettings settings;
    // The default look and feel is shared by the whole process. Clearing its face keeps an earlier
    // test's editor from satisfying the check below.
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (nullptr);
    QuorvanePluginProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    const auto typeface = juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (juce::Font (12.0f));
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), tarvelo::ui::embeddedTypeface (tarvelo::ui::FontFamily::secondary, 0)->getName());
}
