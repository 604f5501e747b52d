// Converting a preset document's XML into the state tree the state reader checks.
#include "presets/PresetDocument.h"

#include <charconv>
#include <cmath>

namespace tarvelo::state
{
namespace
{
bool isIdentifierCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || juce::String ("_-:#@$%").containsChar (c);
}

// Stricter than XML, which also allows names such as "a.b"; those make the whole conversion fail
// instead of becoming tree names.
bool isIdentifier (const juce::String& name)
{
    if (name.isEmpty())
        return false;
    for (auto c : name)
        if (! isIdentifierCharacter (c))
            return false;
    return true;
}

// True when the whole trimmed text is one finite number.
bool parseFiniteNumber (const juce::String& text, double& value)
{
    // from_chars does not skip leading blanks, hence the trim. The pointers lead into `trimmed`,
    // which must outlive them.
    const auto trimmed = text.trim();
    const auto* begin = trimmed.toRawUTF8();
    const auto* end = begin + trimmed.getNumBytesAsUTF8();
    const auto result = std::from_chars (begin, end, value);
    // The end test refuses "1.5x", and isfinite refuses "inf" and "nan", which from_chars accepts.
    return trimmed.isNotEmpty() && result.ec == std::errc() && result.ptr == end && std::isfinite (value);
}

juce::var schemaVersionOf (const juce::String& text)
{
    // "3.0" becomes the integer 3, while "3.2" stays text. The bound of 1e9 keeps the value within
    // the range of int.
    if (double v = 0.0; parseFiniteNumber (text, v) && std::abs (v - std::round (v)) < 1e-9 && std::abs (v) < 1e9)
        return int (std::round (v));
    return text;
}

juce::var roleRoutingOf (const juce::String& text)
{
    // Compared without trimming, so " 1" or "true" stays text.
    if (text == "1" || text == "0")
        return text == "1";
    return text;
}

juce::var parameterValueOf (const juce::String& text)
{
    if (double v = 0.0; parseFiniteNumber (text, v))
        return v;
    return text;
}

bool copyRootAttributes (const juce::XmlElement& root, juce::ValueTree& tree)
{
    for (int i = 0; i < root.getNumAttributes(); ++i)
    {
        const auto& name = root.getAttributeName (i);
        const auto& text = root.getAttributeValue (i);
        if (! isIdentifier (name))
            return false;
        // Only these two names get a typed value; other root attributes stay strings even when
        // they look like numbers.
        const auto value = name == "schemaVersion" ? schemaVersionOf (text)
                           : name == "oneNoteRoleRouting" ? roleRoutingOf (text)
                                                          : juce::var (text);
        tree.setProperty (name, value, nullptr);
    }
    return true;
}

// The tree is one level deep. JUCE counts text nodes as child elements, so an element with text
// inside is refused as well.
bool appendChild (const juce::XmlElement& element, juce::ValueTree& tree)
{
    if (! isIdentifier (element.getTagName()) || element.getNumChildElements() != 0)
        return false;
    juce::ValueTree child (element.getTagName());
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto& name = element.getAttributeName (i);
        if (! isIdentifier (name))
            return false;
        const auto& text = element.getAttributeValue (i);
        // A "value" of "0.5" becomes the double 0.5; text that is not a finite number is passed on
        // unchanged.
        child.setProperty (name, name == "value" ? parameterValueOf (text) : juce::var (text), nullptr);
    }
    tree.appendChild (child, nullptr);
    return true;
}
} // namespace

bool presetXmlToTree (const juce::XmlElement& root, juce::ValueTree& out)
{
    if (! isIdentifier (root.getTagName()))
        return false;
    juce::ValueTree tree (root.getTagName());
    if (! copyRootAttributes (root, tree))
        return false;
    for (const auto* child : root.getChildIterator())
    {
        // Blank text between elements is skipped. This test must come first, since a text node has
        // no tag name and appendChild would refuse it.
        if (child->isTextElement())
        {
            if (child->getText().trim().isNotEmpty())
                return false;
        }
        else if (! appendChild (*child, tree))
            return false;
    }
    // Assigned only after the whole document has passed, so a failure leaves `out` as it was.
    out = tree;
    return true;
}
} // namespace tarvelo::state
