/*
 * Feeds preset documents as text through the reader and checks the message it returns and the data
 * it fills in, an empty message meaning success. Many cases start from one captured document,
 * parse it to XML, change an attribute or a child, and write it back with defaultText, so a
 * refusal can be put down to that change. The later tests pin the size limits, what counts towards
 * them, and the upgrade that updatePresetDocument makes in place on a parsed tree.
 */
#include "presets/PresetDocument.h"

#include "presets/format/OneShotBundleBuilder.h"
#include "presets/PresetTexts.h"
#include "state/StateTreeParts.h"
#include "support/OneShotContentSupport.h"
#include "support/PresetDocumentBombs.h"
#include "support/PresetDocumentFixture.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
using test::defaultText;
using test::initPresetDocument;
using test::parsePreset;
using test::presetReadError;
using test::presetWith;
namespace texts = presetTexts;

// A one-shot payload whose text is about `megabytes` long.
juce::String largePayload (std::size_t megabytes)
{
    // The audio size scales with the argument, 3 giving 750,000. The resulting text length is
    // approximate, so a caller that depends on it has to assert it.
    OneShotLanes lanes;
    lanes[0].head = makeOneShotSlot (test::makeOneShotSample (test::makeOneShotAudio (megabytes * 250000, false, 7)), "Noise");
    return writeOneShotPayload (buildOneShotBundle (lanes));
}

// A document with a comment that makes its default text exactly `bytes` long.
juce::String documentOfSize (juce::int64 bytes)
{
    // The comment is emptied before measuring, so its name and quotes are already part of the base
    // size. Each "c" then adds exactly one byte, as it needs no escaping: a base of 5,000 and a
    // target of 5,010 give ten of them. The target must not be below the base.
    auto root = parsePreset (initPresetDocument());
    root->setAttribute ("comment", "");
    const auto base = juce::int64 (defaultText (*root).getNumBytesAsUTF8());
    root->setAttribute ("comment", juce::String::repeatedString ("c", int (bytes - base)));
    return defaultText (*root);
}
} // namespace

TEST (PresetDocument, ReadsTheCapturedDocument)
{
    PresetData data;
    ASSERT_EQ (presetReadError (initPresetDocument(), &data), "");
    EXPECT_EQ (data.name, "Init");
    EXPECT_EQ (data.category, "INIT");
    EXPECT_EQ (data.author, "Corvo");
    EXPECT_EQ (data.rackOrder, dsp::defaultRackOrder());
    EXPECT_EQ (data.macroNames, defaultMacroNames());
    EXPECT_FALSE (data.macroNamesFromTable);
    ASSERT_NE (data.oneShots, nullptr);
    EXPECT_TRUE (data.oneShots->identity.isEmpty());
    ASSERT_NE (data.customWavetables, nullptr);
    EXPECT_TRUE (initPresetDocument().contains ("\r") == false);
}

TEST (PresetDocument, RefusesEachFaultWithItsMessage)
{
    auto root = parsePreset (initPresetDocument());
    // Each call works on its own copy, so root stays as captured for the other cases. The release
    // hands the parsed child to the copy, which then owns it.
    const auto withChild = [&root] (const char* xml) {
        auto copy = std::make_unique<juce::XmlElement> (*root);
        copy->prependChildElement (juce::XmlDocument::parse (xml).release());
        return defaultText (*copy);
    };
    // Three structural variants: a child inside a parameter element, a word between the elements,
    // and white space between them. The first two are refused and the last is accepted.
    auto nested = std::make_unique<juce::XmlElement> (*root);
    nested->getFirstChildElement()->createNewChildElement ("X");
    auto word = std::make_unique<juce::XmlElement> (*root);
    word->addChildElement (juce::XmlElement::createTextElement ("word"));
    auto blank = std::make_unique<juce::XmlElement> (*root);
    blank->addChildElement (juce::XmlElement::createTextElement (" \n "));
    const auto crlf = defaultText (*root);

    // A null message marks a document that must be accepted. Several rows sit on either side of an
    // edge: 17.0 and " 17 " pass as version 17 while 17.5 does not, and a name of 64 characters
    // passes while 65 fail. The spaces around a name do not count, so 67 characters with three
    // outer spaces still pass.
    const std::pair<juce::String, const char*> cases[] {
        { crlf, nullptr },
        { defaultText (*blank), nullptr },
        { "not a document", texts::kNotXml },
        { defaultText (*word), texts::kUnreadableStructure },
        { defaultText (*nested), texts::kUnreadableStructure },
        { withChild ("<bad.tag/>"), texts::kUnreadableStructure },
        { presetWith ("schemaVersion", "17.0"), nullptr },
        { presetWith ("schemaVersion", " 17 "), nullptr },
        { presetWith ("schemaVersion", "17.5"), texts::kDifferentVersion },
        { presetWith ("oneNoteRoleRouting", "true"), texts::kDifferentVersion },
        { presetWith ("oneNoteRoleRouting", "1"), nullptr },
        { presetWith ("presetSelection", "x"), texts::kDifferentVersion },
        { presetWith ("oneShotsV1", "not a payload"), texts::kDifferentVersion },
        { withChild ("<PARAM id=\"x\" value=\"1\"/>"), texts::kDifferentVersion },
        { presetWith ("editableShapes", juce::String::repeatedString ("[", 49152)), texts::kDifferentVersion },
        { presetWith ("macroNamesV1", "[\"A\",\"B\",\"C\",\" D\"]"), texts::kDifferentVersion },
        { presetWith ("name", juce::String::repeatedString ("n", 64)), nullptr },
        { presetWith ("name", "  " + juce::String::repeatedString ("n", 64) + " "), nullptr },
        { presetWith ("name", juce::String::repeatedString ("n", 65)), texts::kNoUsableName },
        { presetWith ("name", "   "), texts::kNoUsableName },
        { presetWith ("name", {}), texts::kNoUsableName },
        { presetWith ("category", "a/b"), texts::kUnknownCategory },
        { presetWith ("category", ".HIDDEN"), texts::kUnknownCategory },
        { presetWith ("category", {}), texts::kUnknownCategory },
    };
    // The text is cut to 300 characters in the failure output because one of the cases is tens of
    // thousands of characters long.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (presetReadError (text), expected == nullptr ? "" : expected) << text.substring (0, 300);
}

TEST (PresetDocument, NormalisesTheMetadata)
{
    PresetData data;
    ASSERT_EQ (presetReadError (presetWith ("category", " pad "), &data), "");
    EXPECT_EQ (data.category, "PAD");

    auto root = parsePreset (initPresetDocument());
    // The bank is trimmed before it is cut to 128 characters. Cutting first would keep the two
    // leading spaces and leave 126 letters. The author and comment, by contrast, keep their outer
    // spaces and line breaks.
    root->setAttribute ("bank", "  " + juce::String::repeatedString ("b", 200));
    root->setAttribute ("author", " As Stored ");
    root->setAttribute ("comment", " kept\nas is ");
    root->setAttribute ("schemaVersion", "17.0");
    root->setAttribute ("oneNoteRoleRouting", "1");
    ASSERT_EQ (presetReadError (defaultText (*root), &data), "");
    EXPECT_EQ (data.bank, juce::String::repeatedString ("b", 128));
    EXPECT_EQ (data.author, " As Stored ");
    EXPECT_EQ (data.comment, " kept\nas is ");
    EXPECT_TRUE (data.oneNoteRoleRouting);
    EXPECT_EQ (data.arpeggiator, root->getStringAttribute ("arpeggiator"));
}

TEST (PresetDocument, RefusesAWholeTextAboveSeventySixMebibytesBeforeParsing)
{
    // At the limit the text gets as far as the parser, which rejects it as not XML. One more byte
    // changes the message, which shows that the size is checked first.
    const auto limit = std::size_t (kMaxPresetBytes);
    const juce::String atLimit (juce::String::repeatedString ("x", int (limit)));
    EXPECT_EQ (presetReadError (atLimit), texts::kNotXml);
    EXPECT_EQ (presetReadError (atLimit + "x"), texts::kTooLarge);
}

TEST (PresetDocument, MeasuresTheNonAudioPartWithoutThePayloads)
{
    // The limit is inclusive: a document of exactly that size is read, and one more byte is
    // refused.
    EXPECT_EQ (presetReadError (documentOfSize (kMaxPresetNonAudioBytes)), "");
    EXPECT_EQ (presetReadError (documentOfSize (kMaxPresetNonAudioBytes + 1)), texts::kNonAudioTooLarge);

    // The payload alone is asserted to exceed 3 MiB. The slot name read back shows that it was
    // decoded and not just skipped.
    const auto payload = largePayload (3);
    ASSERT_GT (payload.getNumBytesAsUTF8(), 3u << 20);
    auto root = parsePreset (initPresetDocument());
    root->setAttribute ("oneShotsV1", payload);
    root->setAttribute ("customWavetablesV1", "");
    PresetData data;
    ASSERT_EQ (presetReadError (defaultText (*root), &data), "");
    EXPECT_EQ (data.oneShots->lanes[0].head.name, "Noise");

    // The document is built one byte over the limit, then its payload is emptied. It is still
    // refused, because the payload bytes were not part of the count.
    auto small = parsePreset (documentOfSize (kMaxPresetNonAudioBytes + 1));
    small->setAttribute ("oneShotsV1", "");
    EXPECT_EQ (presetReadError (defaultText (*small)), texts::kNonAudioTooLarge);
}

TEST (PresetDocument, StructuralBombsUnderTheSizeLimitsAreRefusedBeforeTheirCountsCost)
{
    // The messages pair with kDocumentBombs by index, so adding or moving a bomb needs the same
    // change here.
    const juce::String expected[] { texts::kDifferentVersion, texts::kNonAudioTooLarge, texts::kDifferentVersion,
                                    texts::kNonAudioTooLarge, texts::kDifferentVersion };
    for (std::size_t i = 0; i < std::size (test::kDocumentBombs); ++i)
    {
        const auto& bomb = test::kDocumentBombs[i];
        const auto text = test::documentBomb (bomb);
        // The text must be under the byte limit, or the refusal would say nothing about its
        // structure.
        EXPECT_LT (text.getNumBytesAsUTF8(), size_t (kMaxPresetNonAudioBytes)) << bomb.label;
        EXPECT_EQ (presetReadError (text), expected[i]) << bomb.label;
    }
}

TEST (PresetDocument, UpgradesOnlyWhenNamesCameFromATable)
{
    PresetData data;
    // This read leaves macroNamesFromTable false, so the update must return the tree with
    // identical text.
    ASSERT_EQ (presetReadError (initPresetDocument(), &data), "");
    auto root = parsePreset (initPresetDocument());
    const auto before = defaultText (*root);
    updatePresetDocument (*root, data);
    EXPECT_EQ (defaultText (*root), before);

    // An older document: schema 16 without the parameters schema 17 added.
    auto old = parsePreset (initPresetDocument());
    old->setAttribute ("schemaVersion", 16);
    old->setAttribute ("productVersion", "0.4.13");
    old->removeAttribute ("macroNamesV1");
    old->removeAttribute ("customWavetablesV1");
    // Parameters are removed from the end, so those that remain keep their indices. The loop
    // relies on the ones added by schema 17 coming last.
    while (old->getNumChildElements() > parameterCountForVersion (16))
        old->removeChildElement (old->getChildElement (old->getNumChildElements() - 1), true);
    // This stale value stays in the tree while the data is later set to 2.0. Finding "2.00" after
    // the upgrade proves that values are written from the data and not kept from the old tree.
    old->getChildElement (3)->setAttribute ("value", "9");
    ASSERT_EQ (presetReadError (defaultText (*old), &data), "");

    // The flag is set by hand, as it is what makes updatePresetDocument upgrade the tree. The name
    // and value set with it must both reach the document.
    data.macroNamesFromTable = true;
    data.macroNames[1] = "TABLE";
    data.parameterValues[3] = 2.0f;
    updatePresetDocument (*old, data);
    EXPECT_EQ (old->getIntAttribute ("schemaVersion"), 17);
    EXPECT_EQ (old->getStringAttribute ("productVersion"), "0.4.14");
    EXPECT_EQ (old->getNumChildElements(), kNumParameters);
    EXPECT_EQ (old->getChildElement (3)->getStringAttribute ("value"), "2.00");
    // The attribute was removed above, so setting it again appends it after the others.
    EXPECT_EQ (old->getAttributeName (old->getNumAttributes() - 1), "macroNamesV1");
    // Reading the result back shows that the upgraded tree is a complete document and that every
    // parameter value survives being written as text.
    PresetData upgraded;
    ASSERT_EQ (presetReadError (defaultText (*old), &upgraded), "");
    EXPECT_EQ (upgraded.macroNames[1], "TABLE");
    EXPECT_EQ (upgraded.parameterValues, data.parameterValues);
}
} // namespace tarvelo::state
