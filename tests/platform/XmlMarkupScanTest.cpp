#include "platform/XmlMarkupScan.h"

#include "platform/BoundedXml.h"
#include "support/PresetDocumentFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvelo::platform
{
namespace
{
std::string repeated (const std::string& part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// A root holding `levels` nested <a> elements after `lead`, which may bend the parser's reading.
std::string deepAfter (const std::string& lead, int levels)
{
    return "<r>" + lead + repeated ("<a>", levels) + repeated ("</a>", levels) + "</r>";
}

TEST (XmlMarkupScan, PlainDocumentsPassUpToTheDepth)
{
    const std::string plain = "<?xml version=\"1.0\"?>\n<!-- <a><a> -->\n<r x=\"1 > 0 &amp; &#60; &#x3c;\" y='a>\"b'>"
                              "<![CDATA[<b><b><b>]]><c/><d ></d><e\tk = \"v\" /></r>";
    EXPECT_TRUE (hasPlainMarkupWithinDepth (plain, 3));
    EXPECT_TRUE (hasPlainMarkupWithinDepth (deepAfter ("", 63), 64));
    EXPECT_FALSE (hasPlainMarkupWithinDepth (deepAfter ("", 64), 64));
    EXPECT_NE (parseBoundedXml (test::initPresetDocument()), nullptr);
}

TEST (XmlMarkupScan, TextsThatBendTheParsersReadingAreRefused)
{
    // Each lead makes a quote-counting scan lose step with the parser: a malformed attribute the
    // parser reads past, a character reference whose bad digit swallows a quote, a closing tag
    // that the parser ends at its first '>'.
    for (const std::string lead : { "<p id=\"x.y=\"-1\"/>", "<p a=\"&#x\" b=\"", "<p a=\"&#;\"/>", "<p a=\"&nbsp;\"/>",
                                    "<p a=1/>", "<p <!-- c --> a=\"1\"/>", "< p/>", "<p a=\"1\"b/>", "text &x; " })
    {
        EXPECT_FALSE (hasPlainMarkupWithinDepth (deepAfter (lead, 10), 64)) << lead;
        EXPECT_EQ (parseBoundedXml (deepAfter (lead, 100000)), nullptr) << lead;
    }
    EXPECT_EQ (parseBoundedXml (deepAfter ("</q x=\">\">", 100000)), nullptr);
}
} // namespace
} // namespace tarvelo::platform
