// Writing the live sound as a preset document.
#include "presets/PresetManager.h"

#include "parameters/ParameterLookup.h"
#include "presets/PresetCollections.h"
#include "presets/PresetNumberFormat.h"
#include "state/ArpeggiatorStateText.h"
#include "state/StateTreeParts.h"

namespace tarvelo::state
{
namespace
{
// Leaves the attribute out when the bundle has no payload text, so a reader must take a missing
// attribute as no payload.
void setPayloadAttribute (juce::XmlElement& root, const juce::Identifier& name, const SharedOneShotBundle& bundle)
{
    if (const auto text = writeOneShotPayload (bundle); text.isNotEmpty())
        root.setAttribute (name, text);
}
} // namespace

juce::String PresetManager::capturePresetDocument (const juce::String& name, const juce::String& category,
                                                   const juce::String& author, const juce::String& bank,
                                                   const juce::String& comment)
{
    // Held until the text is built, so code that changes the state under this mutex cannot mix two
    // states in one document. Being recursive, it can be locked again by calls made from here.
    std::lock_guard<std::recursive_mutex> lock (processor.getStateMutex());
    // Comes before the first read, so that changes still waiting are part of what is written.
    processor.applyPendingParameterChanges();

    juce::XmlElement root (ids::kStateTypeName);
    root.setAttribute (ids::schemaVersion, kCurrentSchemaVersion);
    root.setAttribute (ids::productVersion, kCurrentProductVersion);
    root.setAttribute (ids::rackOrder, rackOrderText (processor.getRackOrder()));
    EditableShapes shapes;
    for (int i = 0; i < 3; ++i)
        shapes[size_t (i)] = processor.getEditableShape (i);
    root.setAttribute (ids::editableShapes, writeEditableShapes (shapes));
    // getBundle() returns a shared copy, which keeps the bundle alive while it is written even if
    // a worker job publishes a new one.
    setPayloadAttribute (root, ids::oneShots, processor.getOneShotState().getBundle());
    setPayloadAttribute (root, ids::customWavetables, processor.getWavetableState().getBundle());
    root.setAttribute (ids::macroNames, writeMacroNames (processor.getMacroNames()));
    root.setAttribute (ids::oneNoteRoleRouting, processor.getOneNoteRoleRouting() ? 1 : 0);
    root.setAttribute (ids::arpeggiator, writeArpeggiatorWord (processor.getArpeggiatorWord()));
    root.setAttribute ("name", name);
    root.setAttribute ("category", category);
    root.setAttribute ("author", author);
    root.setAttribute ("comment", comment);
    // An empty bank and the user bank are both written as no bank attribute.
    if (bank.isNotEmpty() && bank != kUserPresetsBank)
        root.setAttribute ("bank", bank);

    // Read once, so that all parameter values are derived from the same pair.
    const auto filterPair = processor.getFilterModePair();
    // Writes each parameter in index order, whether or not it differs from its default.
    for (int i = 0; i < kNumParameters; ++i)
    {
        auto* param = root.createNewChildElement (ids::kParameterTypeName);
        param->setAttribute (ids::id, parameterIdText (i));
        param->setAttribute (ids::value, formatParameterValue (i, livePlainValue (i, filterPair)));
    }

    juce::XmlElement::TextFormat format;
    // Sets the line ending explicitly instead of relying on JUCE's default, so the text does not
    // depend on the platform.
    format.newLineChars = "\n";
    return root.toString (format);
}
} // namespace tarvelo::state
