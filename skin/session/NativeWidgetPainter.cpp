/*
 * Redraws a live control in the native look by trying a table of painters until one recognises it.
 * Most painters test the control's class through ifKind, while the last goes by the ref; one that
 * recognises a control returns true even when it draws nothing. State is read from the control on
 * each call. Drawing uses the control's local coordinates, so the graphics origin must already be
 * at its top left corner.
 */
#include "skin/session/NativeWidgetPainter.h"

#include "editor/artboard/PianoKey.h"
#include "editor/controls/ActiveSwitch.h"
#include "editor/controls/BinaryChoiceButton.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/ParameterValue.h"
#include "editor/controls/SegmentedTab.h"
#include "editor/envelope/EnvelopeGraph.h"
#include "editor/lfo/LfoGraph.h"
#include "editor/lfo/LfoShapePath.h"
#include "editor/preview/OscillatorPreview.h"
#include "editor/scope/OutputScopeView.h"
#include "editor/text/ElideText.h"
#include "editor/text/EmbeddedFonts.h"
#include "pages/oneshot/OneShotSelector.h"
#include "pages/r73/PageWidgetPainting.h"
#include "skin/session/NativeWidgetAreas.h"
#include "skin/session/NativeWidgetLook.h"

#include <algorithm>

namespace tarvelo::skin::native
{
namespace
{
using KindPainter = bool (*) (juce::Graphics&, juce::Component&, const juce::String& ref);

constexpr float kGraphStroke = 1.05f;
constexpr float kPreviewStroke = 0.9f;
constexpr juce::uint32 kScopeLeft = 0xffef8b61;
constexpr juce::uint32 kScopeRight = 0xffbd604d;
constexpr juce::uint32 kScopeIdle = 0xffe67352;

template <typename Kind, typename Paint>
bool ifKind (juce::Component& component, Paint&& paint)
{
    // A failed cast leaves the graphics untouched, so the next painter can try. A match returns
    // true whatever the callback does, including when it returns early.
    auto* control = dynamic_cast<Kind*> (&component);
    if (control == nullptr)
        return false;
    paint (*control);
    return true;
}

juce::Rectangle<float> boundsOf (const juce::Component& component)
{
    return component.getLocalBounds().toFloat();
}

bool choiceSelector (juce::Graphics& g, juce::Component& c, const juce::String& ref)
{
    return ifKind<ui::ChoiceSelector> (c, [&g, &ref] (ui::ChoiceSelector& selector) {
        const auto destination = ref == "R74-LFO-DESTINATION";
        if (destination)
        {
            // The destination selector alone gets a box behind its text. The box colours ignore
            // the control's alpha, so disabling it dims the text and chevron but not the box. The
            // inset of 0.5 keeps the 1-wide outline inside the bounds.
            const auto bounds = boundsOf (selector);
            g.setColour (juce::Colour (0xff101211));
            g.fillRoundedRectangle (bounds, 2.0f);
            g.setColour (juce::Colour (0xff625e54));
            g.drawRoundedRectangle (bounds.reduced (0.5f), 2.0f, 1.0f);
        }
        const auto text = destination ? "DEST: " + selector.getShownText() : selector.getShownText();
        drawControlText (g, selector, text, { 5, 2, 5, 2, 8, true, true });
    });
}

bool oneShotSelector (juce::Graphics& g, juce::Component& c, const juce::String&)
{
    return ifKind<ui::OneShotSelector> (c, [&g] (ui::OneShotSelector& selector) {
        const auto height = selector.isCompact() ? 7.0f : 8.0f;
        // 22 is the width that text cannot use: insets of 5 and 5, the chevron box of 10 and its
        // gap of 2. The label is thus cut to the same width that drawDisplayText later fits it
        // into.
        const auto label = ui::elideText (selector.getButtonText(), ui::makeFont (height, 1), float (selector.getWidth() - 22));
        drawControlText (g, selector, label, { 5, 2, 5, 2, height, true, true });
    });
}

void paintVisibleChildren (juce::Graphics& g, juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (! child->isVisible())
            continue;
        // Saved for each child, or one child's origin shift would add to the next one's. The false
        // passed below keeps the child's own alpha in effect.
        juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (child->getPosition());
        child->paintEntireComponent (g, false);
    }
}

bool parameterValue (juce::Graphics& g, juce::Component& c, const juce::String& ref)
{
    return ifKind<ui044::ParameterValue> (c, [&g, &ref] (ui044::ParameterValue& box) {
        const auto value = trimValueText (box.formatValue (box.getShownValue()));
        const auto prefix = valuePrefixForRef (ref);
        drawControlText (g, box, prefix.isEmpty() ? value : prefix + " " + value, { 3, 2, 3, 2, 7 });
        paintVisibleChildren (g, box);
    });
}

bool binaryChoice (juce::Graphics& g, juce::Component& c, const juce::String&)
{
    return ifKind<ui044::BinaryChoiceButton> (c, [&g] (ui044::BinaryChoiceButton& button) {
        drawControlText (g, button, button.currentLabel(), { 2, 2, 2, 2, 8 });
    });
}

bool segmentedTab (juce::Graphics& g, juce::Component& c, const juce::String&)
{
    return ifKind<ui::SegmentedTab> (c, [&g] (ui::SegmentedTab& tab) {
        const auto& labels = tab.getLabels();
        // Guards the index below, as an empty list has no selected label. Just the selected label
        // is drawn, not the whole row of tabs.
        if (! labels.isEmpty())
            drawControlText (g, tab, labels[tab.getSelectedIndex()], { 4, 2, 4, 2, 8, true });
    });
}

bool activeSwitch (juce::Graphics& g, juce::Component& c, const juce::String&)
{
    return ifKind<ui::ActiveSwitch> (c, [&g] (ui::ActiveSwitch& toggle) {
        const auto colour = toggle.isOn() ? juce::Colour (kNativeAmber) : juce::Colour (kNativeInk).withAlpha (0.3f);
        // Multiplies the alpha instead of replacing it, so that off and disabled combine: 0.3 x
        // 0.42 = 0.126, against 0.42 for a disabled switch that is on.
        g.setColour (colour.withMultipliedAlpha (controlAlpha (toggle)));
        g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre (boundsOf (toggle).getCentre()));
    });
}

juce::Path segment (juce::Point<float> from, juce::Point<float> to)
{
    juce::Path path;
    path.startNewSubPath (from);
    path.lineTo (to);
    return path;
}

bool envelopeGraph (juce::Graphics& g, juce::Component& c, const juce::String&)
{
    return ifKind<ui044::EnvelopeGraph> (c, [&g] (ui044::EnvelopeGraph& graph) {
        const auto b = boundsOf (graph);
        // Leaves 8 at either side, 19 above and 18 below: a 200 x 100 graph gets a 184 x 63 plot
        // at 8, 19. The clamps turn a negative size into an empty one when the graph is small.
        const juce::Rectangle<float> plot (b.getX() + 8.0f, b.getY() + 19.0f, std::max (0.0f, b.getWidth() - 16.0f),
                                           std::max (0.0f, std::max (0.0f, b.getHeight() - 19.0f) - 18.0f));
        drawDisplayGrid (g, plot, 8, 4);
        const auto ink = inkFor (graph);
        const auto points = graph.getBreakpoints();
        drawGlowStroke (g, graph.createCurvePath(), ink, kGraphStroke);
        drawGlowStroke (g, segment (points[2], points[3]), ink, kGraphStroke);
        // A negative index means that no handle is being dragged. The dots appear during a drag,
        // on breakpoints 1 to 4; breakpoint 0 gets none.
        if (graph.draggedHandle() < 0)
            return;
        g.setColour (juce::Colour (kNativeAmber).withAlpha (controlAlpha (graph)));
        for (std::size_t i = 1; i <= 4; ++i)
            g.fillEllipse (juce::Rectangle<float> (3.5f, 3.5f).withCentre (points[i]));
    });
}

bool lfoGraph (juce::Graphics& g, juce::Component& c, const juce::String&)
{
    return ifKind<ui044::LfoGraph> (c, [&g] (ui044::LfoGraph& graph) {
        // The limits keep the grid readable at the extremes: 1 time division still gives 2 columns
        // with a centre line, and 64 give 32 columns with 31 lines. The shape is drawn in the
        // graph's own plot area, not in this inset.
        drawDisplayGrid (g, insetArea (boundsOf (graph), { 8, 8, 8, 8 }), std::clamp (graph.getTimeDivisions(), 2, 32),
                         std::clamp (graph.getValueDivisions(), 2, 16));
        drawGlowStroke (g, ui044::createShapePath (graph.getShape(), graph.getPlotArea()), inkFor (graph), kGraphStroke);
    });
}

bool oscillatorPreview (juce::Graphics& g, juce::Component& c, const juce::String&)
{
    return ifKind<ui044::OscillatorPreview> (c, [&g] (ui044::OscillatorPreview& preview) {
        drawDisplayGrid (g, insetArea (boundsOf (preview), { 4, 4, 4, 4 }), 8, 4);
        const auto caption = preview.caption();
        if (caption.isNotEmpty())
            drawControlText (g, preview, caption, { 3, 3, 3, 3, 7 });
        else
            drawGlowStroke (g, preview.createWaveformPath(), inkFor (preview), kPreviewStroke);
    });
}

// The trace from the first rising zero crossing in the first half of the frame (sample 0 when
// there is none) to its end, across the area.
void drawScopeTraces (juce::Graphics& g, const ui044::OutputScopeView& scope, juce::Rectangle<float> area)
{
    // Needs at least 2 samples, which outputScope checks. The crossing is sought in the left
    // channel and its start serves both, which keeps the channels aligned in time. With 512
    // samples the search runs from 1 to 255, and a crossing at 100 leaves 412 points.
    const auto n = std::size_t (scope.sampleCount());
    const auto* left = scope.left();
    std::size_t start = 0;
    for (std::size_t j = 1; j < n / 2; ++j)
        if (left[j - 1] <= 0.0f && left[j] > 0.0f)
        {
            start = j;
            break;
        }
    // A start found by the search is below half the samples, so at least 2 remain and the division
    // by count - 1 below is never by zero.
    const auto count = n - start;
    // At a gain of 1, a full-scale sample reaches 88% of the half height: in an area 100 high, a
    // sample of 1 lies 44 above the centre.
    const auto amplitude = area.getHeight() * 0.5f * 0.88f * scope.gain();
    const std::pair<const float*, juce::uint32> channels[] = { { left, kScopeLeft }, { scope.right(), kScopeRight } };
    for (const auto& [samples, colour] : channels)
    {
        juce::Path trace;
        for (std::size_t i = 0; i < count; ++i)
        {
            const juce::Point<float> point (area.getX() + float (i) * area.getWidth() / float (count - 1),
                                            area.getCentreY() - amplitude * samples[start + i]);
            if (i == 0)
                trace.startNewSubPath (point);
            else
                trace.lineTo (point);
        }
        drawGlowStroke (g, trace, juce::Colour (colour), kPreviewStroke);
    }
}

bool outputScope (juce::Graphics& g, juce::Component& c, const juce::String&)
{
    return ifKind<ui044::OutputScopeView> (c, [&g] (ui044::OutputScopeView& scope) {
        const auto area = insetArea (boundsOf (scope), { 8, 8, 8, 8 });
        if (scope.paintScope (g, area, juce::Colour (kScopeLeft)))
            return;
        drawDisplayGrid (g, area, 12, 6);
        if (scope.sampleCount() >= 2)
        {
            drawScopeTraces (g, scope, area);
            return;
        }
        // With fewer than 2 samples there is no trace to draw, so a faint centre line takes its
        // place.
        g.setColour (juce::Colour (kScopeIdle).withAlpha (0.22f));
        g.drawLine (area.getX(), area.getCentreY(), area.getRight(), area.getCentreY(), 0.6f);
    });
}

bool label (juce::Graphics& g, juce::Component& c, const juce::String& ref)
{
    return ifKind<juce::Label> (c, [&g, &ref] (juce::Label& text) {
        // This one ref gets both the chevron and the glow; other labels are plain tracked text.
        const auto display = ref == "VAL-002";
        drawControlText (g, text, text.getText(), { 4, 1, 4, 1, 8, display, false, display });
    });
}

bool button (juce::Graphics& g, juce::Component& c, const juce::String& ref)
{
    return ifKind<juce::Button> (c, [&g, &ref] (juce::Button& b) { paintNativeButton (g, b, ref); });
}

bool pianoKey (juce::Graphics& g, juce::Component& c, const juce::String&)
{
    return ifKind<ui::PianoKey> (c, [&g] (ui::PianoKey& key) {
        if (! key.isPressedByPointer() && ! key.isHeldBySound())
            return;
        const auto b = boundsOf (key);
        // The lowest 22% of the key, less 1 on every side: a 20 x 100 key gets a band of 18 x 20
        // at 1, 79. The line below then falls at y = 97, rounded to a whole coordinate.
        const juce::Rectangle<float> band (b.getX() + 1.0f, b.getY() + 0.78f * b.getHeight() + 1.0f,
                                           std::max (0.0f, b.getWidth() - 2.0f), std::max (0.0f, 0.22f * b.getHeight() - 2.0f));
        g.setColour (juce::Colour (kNativeAccent).withAlpha (0.32f));
        g.fillRect (band);
        const auto y = std::round (band.getBottom() - 2.0f);
        g.setColour (juce::Colour (0xffffb1a9).withAlpha (0.65f));
        g.drawLine (b.getX() + 1.0f, y, b.getRight() - 1.0f, y, 1.0f);
    });
}

bool performanceWheel (juce::Graphics& g, juce::Component& c, const juce::String& ref)
{
    if (ref != "SH-653" && ref != "SH-654")
        return false;
    // Stands in while the control carries no such property, and differs by ref: 0.5 for the first,
    // 0 for the second.
    const auto fallback = ref == "SH-653" ? 0.5f : 0.0f;
    const auto value = float (c.getProperties().getWithDefault ("performance.value", fallback));
    ui::r73::paintPerformanceWheel (g, boundsOf (c), value, c.isEnabled());
    return true;
}

// In this order; the first row that knows the control draws it.
constexpr KindPainter kKinds[] = {
    choiceSelector, oneShotSelector, parameterValue, binaryChoice, segmentedTab, activeSwitch, envelopeGraph,
    lfoGraph,       oscillatorPreview, outputScope, label,  button,       pianoKey,     performanceWheel,
};
} // namespace

bool paintNativeWidget (juce::Graphics& g, juce::Component& component, const juce::String& ref)
{
    // Stops at the first painter that returns true, so order matters where a control fits two
    // rows: a class derived from juce::Button that has its own row must stand before the general
    // button row. False means that no row knew the control and nothing was drawn.
    return std::any_of (std::begin (kKinds), std::end (kKinds),
                        [&] (KindPainter paint) { return paint (g, component, ref); });
}
} // namespace tarvelo::skin::native
