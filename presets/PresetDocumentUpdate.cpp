// Upgrading a read document before it is copied to a new place.
#include "presets/PresetDocument.h"

#include "parameters/ParameterLookup.h"
#include "presets/PresetNumberFormat.h"
#include "state/StateTreeParts.h"

namespace tarvelo::state
{
namespace
{
void appendParameter (juce::XmlElement& root, int index, float value)
{
    auto* param = root.createNewChildElement (ids::kParameterTypeName);
    param->setAttribute (ids::id, parameterIdText (index));
    param->setAttribute (ids::value, formatParameterValue (index, value));
}

// Rewrites the values that differ from the decoded ones and appends the parameters the
// document's schema did not have.
void writeParameterValues (juce::XmlElement& root, const PresetData& data)
{
    auto* child = root.getFirstChildElement();
    const auto nextElement = [] (juce::XmlElement* e) {
        while (e != nullptr && e->isTextElement())
            e = e->getNextElement();
        return e;
    };
    child = nextElement (child);
    for (int i = 0; i < kNumParameters; ++i)
    {
        const float value = data.parameterValues[size_t (i)];
        if (child == nullptr)
        {
            appendParameter (root, i, value);
            continue;
        }
        if (float (child->getDoubleAttribute (ids::value)) != value)
            child->setAttribute (ids::value, formatParameterValue (i, value));
        child = nextElement (child->getNextElement());
    }
}
} // namespace

void updatePresetDocument (juce::XmlElement& root, const PresetData& data)
{
    if (! data.macroNamesFromTable)
        return;
    if (root.getIntAttribute (ids::schemaVersion) != kCurrentSchemaVersion)
    {
        root.setAttribute (ids::schemaVersion, kCurrentSchemaVersion);
        root.setAttribute (ids::productVersion, kCurrentProductVersion);
        root.setAttribute (ids::rackOrder, rackOrderText (data.rackOrder));
        root.setAttribute (ids::editableShapes, writeEditableShapes (data.shapes));
        writeParameterValues (root, data);
    }
    root.setAttribute (ids::macroNames, writeMacroNames (data.macroNames));
}
} // namespace tarvelo::state
