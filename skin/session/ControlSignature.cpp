/*
 * Builds a byte string that changes when a control's picture would, so that a caller can compare
 * two of them instead of redrawing. controlSignature writes a common header and then offers the
 * control to a fixed table of writers, one for each kind. The first writer that recognises the
 * control ends the search, either by adding its state or by declaring that it cannot be described.
 * A control that no writer recognises gets no signature either.
 */
#include "skin/session/ControlSignature.h"

#include "editor/artboard/PianoKey.h"
#include "editor/controls/ActiveSwitch.h"
#include "editor/controls/BinaryChoiceButton.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/MacroSourceCaption.h"
#include "editor/controls/ParameterValue.h"
#include "editor/controls/SegmentedTab.h"
#include "editor/envelope/EnvelopeGraph.h"
#include "editor/lfo/LfoGraph.h"
#include "editor/lfo/LfoShapePath.h"
#include "editor/preview/OscillatorPreview.h"
#include "editor/preview/OscillatorSource.h"
#include "editor/scope/OutputScopeView.h"

#include <algorithm>

namespace tarvelo::skin::native
{
namespace
{
// Three answers are needed because a control that is recognised but cannot be captured has to end
// the search; if it were passed on, a more general row might accept it and write an incomplete
// description.
enum class Described
{
    otherKind, // the next row decides
    written,
    undescribable,
};

using KindWriter = Described (*) (juce::Component&, const juce::String& ref, juce::MemoryOutputStream&);

// The cast also succeeds for classes derived from Kind, so a row for a derived class must stand
// before the row of its base. On a mismatch write is not called and nothing reaches the stream.
template <typename Kind, typename Write>
Described ifKind (juce::Component& component, Write&& write)
{
    auto* control = dynamic_cast<Kind*> (&component);
    if (control == nullptr)
        return Described::otherKind;
    return write (*control);
}

// Looks at direct children and their own visibility flag, not at whether they are showing on
// screen.
bool anyChildVisible (const juce::Component& component)
{
    const auto& children = component.getChildren();
    return std::any_of (children.begin(), children.end(), [] (const juce::Component* child) { return child->isVisible(); });
}

Described choiceSelector (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<ui::ChoiceSelector> (c, [&out] (ui::ChoiceSelector& selector) {
        out.writeInt (int (selector.getParameterIndex()));
        out.writeString (selector.getShownText());
        return Described::written;
    });
}

Described macroCaption (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<ui044::MacroSourceCaption> (c, [&out] (ui044::MacroSourceCaption& caption) {
        // A visible child paints something the caption's text does not cover, so the control is
        // given up before any of its state is written.
        if (anyChildVisible (caption))
            return Described::undescribable;
        out.writeString (caption.getText());
        return Described::written;
    });
}

Described parameterValue (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<ui044::ParameterValue> (c, [&out] (ui044::ParameterValue& box) {
        if (anyChildVisible (box))
            return Described::undescribable;
        // The formatted text is what appears in the box, so two values that format alike give
        // equal bytes and need no redraw.
        out.writeString (box.formatValue (box.getShownValue()));
        return Described::written;
    });
}

Described binaryChoice (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<ui044::BinaryChoiceButton> (c, [&out] (ui044::BinaryChoiceButton& button) {
        const auto route = button.currentRoute();
        // Any route other than 1 or 2 is written as F1.
        out.writeString (route == 2 ? "F3" : route == 1 ? "F2" : "F1");
        return Described::written;
    });
}

Described segmentedTab (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<ui::SegmentedTab> (c, [&out] (ui::SegmentedTab& tab) {
        out.writeInt (tab.getSelectedIndex());
        // No count is needed, as each string ends in its own zero: the labels "ab", "c" and "a",
        // "bc" give different bytes.
        for (const auto& label : tab.getLabels())
            out.writeString (label);
        return Described::written;
    });
}

Described activeSwitch (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<ui::ActiveSwitch> (c, [&out] (ui::ActiveSwitch& toggle) {
        out.writeBool (toggle.isOn());
        return Described::written;
    });
}

Described envelopeGraph (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<ui044::EnvelopeGraph> (c, [&out] (ui044::EnvelopeGraph& graph) {
        graph.createCurvePath().writePathToStream (out);
        // Records that a drag is going on, not which handle is held: handles 0 and 2 both write
        // true, while a negative index writes false.
        out.writeBool (graph.draggedHandle() >= 0);
        for (const auto& point : graph.getBreakpoints())
        {
            out.writeFloat (point.x);
            out.writeFloat (point.y);
        }
        return Described::written;
    });
}

Described lfoGraph (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<ui044::LfoGraph> (c, [&out] (ui044::LfoGraph& graph) {
        // The path is built for the current plot area, so a change of layout shows up in the bytes
        // as well as a change of shape.
        ui044::createShapePath (graph.getShape(), graph.getPlotArea()).writePathToStream (out);
        out.writeInt (graph.getTimeDivisions());
        out.writeInt (graph.getValueDivisions());
        return Described::written;
    });
}

Described oscillatorPreview (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<ui044::OscillatorPreview> (c, [&out] (ui044::OscillatorPreview& preview) {
        out.writeBool (preview.sourceKind() == ui::kWavetableSource);
        out.writeString (preview.caption());
        preview.createWaveformPath().writePathToStream (out);
        return Described::written;
    });
}

Described outputScope (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<ui044::OutputScopeView> (c, [&out] (ui044::OutputScopeView& scope) {
        const auto selection = scope.visualizerSelection();
        out.writeInt (selection);
        // With a visualizer selected the frame number stands in for the whole picture, so each new
        // frame makes the signature differ. Only selection 0 goes on to describe the samples
        // themselves.
        if (selection != 0)
        {
            out.writeInt64 (juce::int64 (scope.visualizerFrame()));
            return Described::written;
        }
        const auto count = scope.sampleCount();
        // The count goes ahead of the samples and fixes how many pairs follow; at 8 bytes a pair,
        // 512 samples add 4096 bytes.
        out.writeInt64 (juce::int64 (count));
        out.writeFloat (scope.gain());
        for (std::uint64_t i = 0; i < count; ++i)
        {
            out.writeFloat (scope.left()[i]);
            out.writeFloat (scope.right()[i]);
        }
        return Described::written;
    });
}

Described label (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<juce::Label> (c, [&out] (juce::Label& text) {
        out.writeString (text.getText());
        return Described::written;
    });
}

Described button (juce::Component& c, const juce::String& ref, juce::MemoryOutputStream& out)
{
    return ifKind<juce::Button> (c, [&out, &ref] (juce::Button& b) {
        out.writeString (b.getButtonText());
        out.writeBool (b.getToggleState());
        // Only this button carries a phase, and a missing property counts as 0, the same as a
        // phase that is at rest there.
        if (ref == "BU-300")
            out.writeFloat (float (b.getProperties().getWithDefault ("one.note.roll.phase", 0.0f)));
        return Described::written;
    });
}

Described pianoKey (juce::Component& c, const juce::String&, juce::MemoryOutputStream& out)
{
    return ifKind<ui::PianoKey> (c, [&out] (ui::PianoKey& key) {
        out.writeBool (key.isPressedByPointer());
        out.writeBool (key.isHeldBySound());
        return Described::written;
    });
}

Described performanceWheel (juce::Component& c, const juce::String& ref, juce::MemoryOutputStream& out)
{
    // Recognised by ref and not by class, so any component with one of these refs that got past
    // the earlier rows is accepted.
    if (ref != "SH-653" && ref != "SH-654")
        return Described::otherKind;
    // Without the property the fallback is written, so a wheel that has no value yet matches one
    // set to exactly 0.5 for SH-653 or 0 for SH-654.
    const auto fallback = ref == "SH-653" ? 0.5f : 0.0f;
    out.writeFloat (float (c.getProperties().getWithDefault ("performance.value", fallback)));
    return Described::written;
}

Described meter (juce::Component& c, const juce::String& ref, juce::MemoryOutputStream& out)
{
    if (ref != "MTR-003" && ref != "MTR-004")
        return Described::otherKind;
    const auto* lit = c.getProperties().getVarPointer ("r73.meter.lit");
    // There is no sensible fallback for an unset meter, so unlike the wheel it gets no signature
    // until the property exists.
    if (lit == nullptr)
        return Described::undescribable;
    out.writeInt (int (*lit));
    return Described::written;
}

// In this order; the first row that knows the control decides.
constexpr KindWriter kKinds[] = {
    choiceSelector, macroCaption, parameterValue, binaryChoice, segmentedTab, activeSwitch, envelopeGraph,
    lfoGraph, oscillatorPreview, outputScope, label, button, pianoKey, performanceWheel, meter,
};
} // namespace

std::optional<juce::MemoryBlock> controlSignature (juce::Component& component, const juce::String& ref)
{
    // The 256 is only the initial capacity; the stream grows for long paths and sample runs.
    juce::MemoryOutputStream out (256);
    out.writeString (ref);
    out.writeInt (component.getWidth());
    out.writeInt (component.getHeight());
    out.writeBool (component.isEnabled());
    // A component without this property writes an empty string, which still keeps the header's
    // layout.
    out.writeString (component.getProperties()["r73.sourceId"].toString());
    // All rows share one stream, so a row may write only after it has recognised the control;
    // bytes left by a row that then answers otherKind would end up in another kind's signature.
    for (const auto write : kKinds)
    {
        const auto described = write (component, ref, out);
        if (described == Described::written)
            return out.getMemoryBlock();
        if (described == Described::undescribable)
            return std::nullopt;
    }
    return std::nullopt;
}
} // namespace tarvelo::skin::native
