#include "platform/BoundedXml.h"

#include "presets/PresetTexts.h"
#include "support/PresetDocumentFixture.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::platform
{
namespace
{
juce::String nested (int levels)
{
    juce::MemoryOutputStream text;
    for (int i = 0; i < levels; ++i)
        text << "<a>";
    for (int i = 0; i < levels; ++i)
        text << "</a>";
    return text.toString();
}
} // namespace

TEST (BoundedXml, ParsesPlainDocumentsUpToTheDepthLimit)
{
    const auto root = parseBoundedXml ("<?xml version=\"1.0\"?>\n<!-- <a><a> -->\n<r x=\"1 > 0 &amp; <\" y='a>b'>"
                                       "<![CDATA[<b><b><b>]]><c/><d></d></r>");
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("x"), "1 > 0 & <");
    EXPECT_EQ (root->getNumChildElements(), 3);

    EXPECT_NE (parseBoundedXml (nested (kMaxXmlDepth)), nullptr);
    EXPECT_EQ (parseBoundedXml (nested (kMaxXmlDepth + 1)), nullptr);
    EXPECT_EQ (parseBoundedXml ("no element here"), nullptr);
}

TEST (BoundedXml, RefusesHostileTextsBeforeTheFrameworkParsesThem)
{
    test::ScopedTempFolder folder;
    const auto secret = folder.file ("secret.txt");
    secret.replaceWithText ("inside");
    const char invalid[] { '<', 'r', ' ', 'n', '=', '"', char (0xC3), char (0x28), '"', '/', '>', 0 };

    const juce::String hostile[] {
        "<!DOCTYPE r [<!ENTITY e \"&e;\">]><r a=\"&e;\"/>",
        "<!doctype r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><r>&b;</r>",
        "<?xml version=\"1.0\"?><!DocType r [<!ENTITY s SYSTEM \"file://" + secret.getFullPathName() + "\">]><r>&s;</r>",
        nested (100000),
        "<r><?pi?>text</r>",
        "<r><a/><?xml version=\"1.0\"?>\n text<a/></r>",
        // A stray quote hides the instruction from a scan that only pairs quotes.
        "<r><a b=\"c=\"d\"/><?p?>t</a></r>",
        juce::String (juce::CharPointer_UTF8 (invalid)),
    };
    for (const auto& text : hostile)
        EXPECT_EQ (parseBoundedXml (text), nullptr) << text.substring (0, 80);

    // The preset reader gives its own message for each of them.
    for (const auto& text : hostile)
        EXPECT_EQ (test::presetReadError (text), state::presetTexts::kNotXml);
}
} // namespace tarvelo::platform
