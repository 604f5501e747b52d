/*
 * Checks parseBoundedXml from three sides: plain documents parse down to kMaxXmlDepth nested
 * elements, hostile texts give a null result, and long attribute values give the same tree as
 * juce::XmlDocument. The helpers build inputs by size, as chains of elements or as a unit repeated
 * past a byte count. The hostile texts run a second time through test::presetReadError, which
 * holds the preset reader to the same refusals.
 */
#include "platform/BoundedXml.h"

#include "presets/PresetTexts.h"
#include "support/PresetDocumentFixture.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::platform
{
namespace
{
// The root counts as a level: nested (1) is a single empty element, so nested (kMaxXmlDepth) is
// the deepest chain that still parses.
juce::String nested (int levels)
{
    juce::MemoryOutputStream text;
    for (int i = 0; i < levels; ++i)
        text << "<a>";
    for (int i = 0; i < levels; ++i)
        text << "</a>";
    return text.toString();
}

// A value of at least `bytes` bytes that repeats `unit`.
juce::String repeated (const juce::String& unit, int bytes)
{
    juce::String text;
    // Whole units are appended, so a reference is never cut, but the result may pass `bytes`.
    // kJsonUnit has 53 bytes, so asking for 12288 gives 232 units, or 12296 bytes. An empty unit
    // would never end the loop.
    while (text.getNumBytesAsUTF8() < std::size_t (bytes))
        text << unit;
    return text;
}

const juce::String kJsonUnit = "{&quot;name&quot;:&quot;Noise&quot;,&quot;n&quot;:2},";
const juce::String kMixedUnit = juce::String::fromUTF8 ("&AMP;&Lt;x&gT;&apos;\xc3\xa9&#65;&#x263a;&#X1F600;&#0;&#000000000066;");
} // namespace

TEST (BoundedXml, ParsesPlainDocumentsUpToTheDepthLimit)
{
    // Element-like text inside the comment, the CDATA section and the quoted values must not count
    // as nesting. The CDATA text is a child of its own, which with c and d makes three.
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
    // 0xC3 opens a two-byte sequence, but 0x28 is a plain '(' and cannot continue it. The closing
    // 0 ends the text for CharPointer_UTF8.
    const char invalid[] { '<', 'r', ' ', 'n', '=', '"', char (0xC3), char (0x28), '"', '/', '>', 0 };

    // The first three spell the doctype in different letter cases and declare an entity that
    // refers to itself, one that turns ten letters into a hundred, and one that names a file that
    // really exists.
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
TEST (BoundedXml, LongValuesWithReferencesParseAsTheFrameworkParsesThem)
{
    const auto json = repeated (kJsonUnit, 3 * 4096);
    const auto mixed = repeated (kMixedUnit, 4096);
    const juce::String texts[] {
        "<r v=\"" + json + "\"/>",
        "<r a='&quot;" + mixed + "' b=\"short &amp; plain\"><c d=\"" + json + "&lt;\" e=\"" + mixed + "\"/>text &amp; more</r>",
        "<r plain=\"" + repeated ("abc", 5000) + "\"><c v=\"" + mixed + "\"></c></r>",
        // A marker byte in the text, and a repeated attribute name, take the framework's own path.
        "<r v=\"" + json + "\">\x01" "0</r>",
        "<r v=\"" + json + "\" v=\"" + mixed + "\"/>",
        // Unended tags and values end as the framework ends them.
        "<r v=\"" + json + "\"",
        "<r v=\"" + json,
    };
    for (const auto& text : texts)
    {
        // The framework's own result is the reference, null included. The ASSERT on matching
        // nullness comes first because the comparison below dereferences `parsed`. Passing false
        // makes attribute order count too.
        const auto expected = juce::XmlDocument (text).getDocumentElement();
        const auto parsed = parseBoundedXml (text);
        ASSERT_EQ (parsed == nullptr, expected == nullptr) << text.substring (0, 80);
        if (expected != nullptr)
            EXPECT_TRUE (parsed->isEquivalentTo (expected.get(), false)) << text.substring (0, 80);
    }
    // Agreement alone would not show that the value is right, so one decoded text is spelled out
    // here.
    EXPECT_EQ (parseBoundedXml (texts[0])->getStringAttribute ("v"), json.replace ("&quot;", "\""));
}
} // namespace tarvelo::platform
