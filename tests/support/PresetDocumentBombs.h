#pragma once

#include <juce_core/juce_core.h>

// Preset documents inside every size limit whose cost lies in their counts: many empty root
// attributes, many empty children, or one child with many attributes. Written as text, since
// building them with the framework's XML classes is itself quadratic.
namespace tarvelo::test
{
struct DocumentBomb
{
    const char* label;
    int rootAttributes;
    int emptyChildren;
    int childAttributes; // on one PARAM child
};

inline const DocumentBomb kDocumentBombs[] {
    { "40,000 root attributes", 40000, 0, 0 },
    { "80,000 empty children", 0, 80000, 0 },
    { "50,000 empty children", 0, 50000, 0 },
    { "both", 25000, 50000, 0 },
    { "a child of 40,000 attributes", 0, 0, 40000 },
};

// Short distinct names: "a" and a counter in hexadecimal.
inline juce::String bombName (int i) { return "a" + juce::String::toHexString (i); }

inline juce::String documentBomb (const DocumentBomb& bomb)
{
    juce::MemoryOutputStream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TARVELO_ANALOG_M1 schemaVersion=\"17\" productVersion=\"0.4.14\"";
    for (int i = 0; i < bomb.rootAttributes; ++i)
        text << " " << bombName (i) << "=\"\"";
    text << ">";
    for (int i = 0; i < bomb.emptyChildren; ++i)
        text << "<P/>";
    if (bomb.childAttributes > 0)
    {
        text << "<PARAM";
        for (int i = 0; i < bomb.childAttributes; ++i)
            text << " " << bombName (i) << "=\"\"";
        text << "/>";
    }
    text << "</TARVELO_ANALOG_M1>\n";
    return text.toString();
}
} // namespace tarvelo::test
