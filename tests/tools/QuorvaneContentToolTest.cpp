/*
 * Follows one skin through the content tool: listed, removed, gone from the list, and refused on a
 * second removal. A second skin, installed from a bank, and a preset stay in the library
 * throughout to show that the removal touches nothing else of what is checked.
 */
#include "content/integrity/ContentTexts.h"
#include "support/CatalogueTestSupport.h"
#include "support/SkinLibraryFixture.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

namespace tarvelo::test
{
namespace
{
ToolRun runTool (const juce::StringArray& arguments)
{
    // Adds no --library option by itself, so that the last case can leave it out.
    juce::StringArray command { QUORVANE_CONTENT_TOOL };
    command.addArray (arguments);
    return runCommand (command);
}

const juce::String kPackageSkin = "expansion.package.skin";
const juce::String kBankSkin = "expansion.bank.skin";
} // namespace

TEST (QuorvaneContentTool, ListsASkinRemovesItAndNoLongerListsIt)
{
    const ScopedFactoryFolder factory (QUORVANE_FACTORY_LIBRARY);
    SkinLibraryFixture library;
    library.installSkinPackage ("a", SkinLibraryFixture::skinWithId (kPackageSkin), 1);
    library.installBankSkin ("Bank", SkinLibraryFixture::skinWithId (kBankSkin));
    const auto base = library.base.getFullPathName();

    const auto before = runTool ({ "--library", base, "list" });
    EXPECT_EQ (before.exitCode, 0u) << before.output;
    // The preset id is wrapped in juce::String because the braced list needs a single element
    // type.
    for (const auto& shown : { kPackageSkin, kBankSkin, juce::String ("preset.0") })
        EXPECT_TRUE (before.output.contains (shown)) << before.output;
    EXPECT_FALSE (before.output.contains ("could not be read")) << before.output;

    const auto removal = runTool ({ "--library", base, "remove-skin", kPackageSkin });
    EXPECT_EQ (removal.output, juce::String (state::contentText::kSkinRemoved) + "\n");
    EXPECT_EQ (removal.exitCode, 0u);

    const auto after = runTool ({ "--library", base, "list" });
    EXPECT_FALSE (after.output.contains (kPackageSkin)) << after.output;
    EXPECT_TRUE (after.output.contains (kBankSkin) && after.output.contains ("preset.0")) << after.output;

    // Removing a skin that is already gone is reported as a failure with exit code 1, not passed
    // over as done.
    const auto again = runTool ({ "--library", base, "remove-skin", kPackageSkin });
    EXPECT_EQ (again.output, juce::String (state::contentText::kSkinNotInstalled) + "\n");
    EXPECT_EQ (again.exitCode, 1u);

    // Without --library the tool prints its usage and exits with 2, although the command and the
    // id are in order.
    const auto wrong = runTool ({ "remove-skin", kPackageSkin });
    EXPECT_TRUE (wrong.output.startsWith ("usage: quorvane-content")) << wrong.output;
    EXPECT_EQ (wrong.exitCode, 2u);
}
} // namespace tarvelo::test
