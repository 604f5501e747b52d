#include "editor/lfo/LfoExpandedEditor.h"

#include "editor/artboard/ExpandedEditorPlacement.h"
#include "editor/controls/ControlClicks.h"
#include "editor/lfo/LfoMenus.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "processor/TarveloAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace tarvelo::ui044
{
namespace
{
using Expanded = LfoPanel::Expanded;

constexpr juce::uint32 kFill = 0xff191c1a;
constexpr juce::uint32 kBorder = 0xff55594f;
constexpr juce::uint32 kValueText = 0xffeee9df;
constexpr juce::uint32 kStatusText = 0xffddd8cd;
constexpr int kDepthTextLength = 16;
const juce::String kHelpLine = juce::String::fromUTF8 (
    "Click: add point \xc2\xb7 Drag: move \xc2\xb7 Shift-drag: free \xc2\xb7 Alt-drag segment: bend \xc2\xb7 Delete: remove point");

struct ButtonRow
{
    const char* label;
    juce::Rectangle<int> bounds;
    const char* id;
};

// By Expanded::Button.
const std::array<ButtonRow, Expanded::numButtons> kButtonRows { {
    { "\xc3\x97", { 736, 24, 24, 24 }, "lfo.close" },
    { "SHAPE", { 258, 62, 326, 28 }, "" },
    { "SAVE SHAPE", { 600, 62, 160, 28 }, "" },
    { "TIME GRID", { 24, 374, 172, 28 }, "" },
    { "VALUE GRID", { 212, 374, 172, 28 }, "" },
    { "PITCH SNAP", { 400, 374, 172, 28 }, "lfo.pitch.snap" },
    { "ROUTE", { 588, 374, 172, 28 }, "" },
    { "TIME MODE", { 24, 420, 172, 28 }, "" },
    { "PHASE", { 212, 420, 172, 28 }, "" },
    { "SEGMENT", { 400, 420, 172, 28 }, "" },
    { "REMOVE POINT", { 588, 466, 172, 28 }, "" },
    { "RESET SHAPE", { 588, 506, 172, 28 }, "" },
} };

juce::String gridText (int divisions) { return divisions > 0 ? juce::String (divisions) : juce::String ("FREE"); }
} // namespace

Expanded::Expanded (LfoPanel& ownerPanel)
    : owner (ownerPanel),
      tabs (ownerPanel.env, { "LFO 1", "LFO 2", "LFO 3" }, [this] (int tab) { owner.selectLfo (tab); }),
      depthKnob (ownerPanel.env, ownerPanel.selected().depth),
      startKnob (ownerPanel.env, ownerPanel.selected().phasePosition)
{
    setComponentID ("lfo.expanded");
    setOpaque (true);
    setAlwaysOnTop (true);
    getProperties().set (ui::kDarkEditorProperty, true);

    using Run = void (Expanded::*)();
    const std::array<Run, numButtons> runs { &Expanded::closeSoon,        &Expanded::openShapeMenu,    &Expanded::saveShape,
                                             &Expanded::openTimeGridMenu, &Expanded::openValueGridMenu, &Expanded::openPitchMenu,
                                             &Expanded::openRouteMenu,    &Expanded::openTimeModeMenu, &Expanded::openPhaseMenu,
                                             &Expanded::openSegmentMenu,  &Expanded::removeSelectedPoint, &Expanded::resetShape };
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        const auto& row = kButtonRows[i];
        buttons[i] = std::make_unique<EditorAction> (owner.env, juce::String::fromUTF8 (row.label),
                                                     [this, run = runs[i]] { (this->*run)(); });
        buttons[i]->setComponentID (row.id);
        buttons[i]->setBounds (row.bounds);
        addAndMakeVisible (*buttons[i]);
    }

    tabs.setComponentID ("lfo.expanded.bank");
    tabs.setTabBounds ({ { 0, 0, 70, 28 }, { 74, 0, 70, 28 }, { 148, 0, 70, 28 } });
    tabs.setSelectedTab (owner.lfoIndex);
    tabs.setBounds (24, 62, 240, 28);
    addAndMakeVisible (tabs);

    graph.setShape (owner.graph.getShape());
    graph.setPitchReadout (owner.graph.getPitchReadout());
    graph.canEdit = [this] { return owner.isViewCurrent(); };
    graph.onShapeChanged = [this] (const dsp::mod::EditableShape& shape) {
        owner.applyEditedShape (shape, &graph);
        refreshSegment();
    };
    graph.setBounds (24, 110, 736, 244);
    addAndMakeVisible (graph);

    depthKnob.setBounds (88, 466, 44, 44);
    startKnob.setBounds (464, 466, 44, 44);
    curveKnob.setComponentID ("lfo.segment.curve");
    curveKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    curveKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    curveKnob.setRange (-1.0, 1.0, 0.0);
    curveKnob.setValue (0.0, juce::dontSendNotification);
    curveKnob.onValueChange = [this] { applySegmentCurve(); };
    curveKnob.setBounds (276, 466, 44, 44);
    for (auto* knob : std::initializer_list<juce::Component*> { &depthKnob, &curveKnob, &startKnob })
        addAndMakeVisible (knob);
    refreshSegment();
}

//==================================================================================== the view

void Expanded::refresh (const LfoPitchReadout& readout)
{
    graph.setPitchReadout (readout);
    if (status != readout.text)
    {
        status = readout.text;
        repaint();
    }
    updateLabels();
    tabs.setSelectedTab (std::min (tabs.getNumTabs() - 1, owner.lfoIndex));
    refreshSegment();
}

void Expanded::updateLabels()
{
    const auto& env = owner.env;
    const auto& p = owner.selected();
    const auto& shape = graph.getShape();
    const auto pitch = env.choiceIndex (p.pitchSnap, 3);
    const auto route = owner.routeSelection;
    juce::String time = "FREE";
    if (env.normalisedValue (p.sync) > 0.5f)
    {
        const auto* division = env.findChoiceParameter (p.division);
        const auto index = env.choiceIndex (p.division, division != nullptr ? division->choices.size() : 0);
        time = "SYNC " + (division != nullptr ? division->choices[index] : juce::String());
    }
    const std::pair<Button, juce::String> labels[] {
        { timeGridButton, "TIME GRID" + kLfoTextSeparator + gridText (shape.timeGrid) },
        { valueGridButton, "VALUE GRID" + kLfoTextSeparator + gridText (shape.valueGrid) },
        { pitchSnapButton, "PITCH SNAP" + kLfoTextSeparator + (pitch == 1 ? "SEMI" : pitch == 2 ? "OCTAVE" : "OFF") },
        { routeButton, "ROUTE" + kLfoTextSeparator + (route >= 0 ? "MATRIX " + juce::String (route + 1) : juce::String ("DIRECT")) },
        { timeModeButton, "TIME" + kLfoTextSeparator + time },
        { phaseButton, "PHASE" + kLfoTextSeparator + (env.normalisedValue (p.phaseMode) > 0.5f ? "LOCKED" : "UNLOCKED") },
    };
    for (const auto& [button, text] : labels)
        getButton (button).setLabel (text);
}

int Expanded::segment() const noexcept
{
    return std::max (0, std::min (static_cast<int> (graph.getShape().count) - 1, graph.getSelectedSegment()));
}

bool Expanded::isValidSegment (int s) const noexcept { return s >= 0 && s + 1 < static_cast<int> (graph.getShape().count); }

void Expanded::refreshSegment()
{
    const auto s = segment();
    const auto& point = graph.getShape().points[static_cast<std::size_t> (s)];
    getButton (segmentButton).setLabel ("SEGMENT" + kLfoTextSeparator + (point.kind == 1 ? "HOLD" : "CURVE"));
    {
        const juce::ScopedValueSetter<bool> quiet (updating, true);
        curveKnob.setValue (point.curve, juce::dontSendNotification);
    }
    const auto depth = owner.env.normalisedValue (owner.selected().depth);
    const auto start = owner.env.normalisedValue (owner.selected().phasePosition);
    if (depth != paintedDepth || start != paintedStart || point.curve != paintedCurve)
    {
        paintedDepth = depth;
        paintedStart = start;
        paintedCurve = point.curve;
        repaint();
    }
}

juce::String Expanded::statusLine() const { return status.isNotEmpty() ? status : kHelpLine; }

//=================================================================================== the edits

void Expanded::applySegmentCurve()
{
    if (updating)
        return;
    if (owner.isViewCurrent())
    {
        const auto s = segment();
        if (isValidSegment (s))
        {
            const auto& point = graph.getShape().points[static_cast<std::size_t> (s)];
            graph.editSegment (s, static_cast<float> (curveKnob.getValue()), point.kind);
        }
    }
    repaint();
}

LfoPanel::Menu Expanded::makeSegmentMenu()
{
    const auto& point = graph.getShape().points[static_cast<std::size_t> (segment())];
    auto items = buildSegmentMenu (point.kind == 1);
    if (owner.env.lookAndFeel != nullptr)
        items.setLookAndFeel (owner.env.lookAndFeel);
    return { std::move (items), owner.plainOptions (getButton (segmentButton)),
             [safe = juce::Component::SafePointer<Expanded> (this)] (int id) {
                 if (safe != nullptr)
                     safe->applySegmentKindChoice (id);
             } };
}

void Expanded::openSegmentMenu() { owner.show (makeSegmentMenu()); }

void Expanded::applySegmentKindChoice (int id)
{
    if (id <= 0)
        return;
    const auto s = segment();
    if (owner.isViewCurrent() && isValidSegment (s))
    {
        const auto& point = graph.getShape().points[static_cast<std::size_t> (s)];
        graph.editSegment (s, point.curve, id == 2 ? 1 : 0);
    }
    refreshSegment();
}

void Expanded::closeSoon()
{
    juce::MessageManager::callAsync ([panel = juce::Component::SafePointer<LfoPanel> (&owner),
                                      editor = juce::Component::SafePointer<Expanded> (this)] {
        if (panel != nullptr && editor != nullptr)
            panel->closeExpanded();
    });
}

void Expanded::resetShape()
{
    const std::unique_lock<std::recursive_mutex> lock (owner.processor.stateMutex, std::try_to_lock);
    if (! lock.owns_lock())
        return;
    owner.env.setNormalisedValue (owner.selected().editable, 0.0f);
    owner.cache.revision = -1;
    owner.refresh();
}

void Expanded::removeSelectedPoint() { graph.removePoint (graph.getSelectedPoint()); }
void Expanded::openShapeMenu() { owner.openPresetMenu (nullptr); }
void Expanded::saveShape() { owner.chooseShapeFile (true); }
void Expanded::openTimeGridMenu() { owner.openGridMenu (true); }
void Expanded::openValueGridMenu() { owner.openGridMenu (false); }
void Expanded::openPitchMenu() { owner.openPitchMenu(); }
void Expanded::openRouteMenu() { owner.openRouteMenu(); }
void Expanded::openTimeModeMenu() { owner.openTimeModeMenu(); }
void Expanded::openPhaseMenu() { owner.openPhaseMenu(); }

//===================================================================================== paint

juce::String Expanded::depthText() const
{
    const auto& env = owner.env;
    const auto ctl = owner.selected().depth;
    const auto* parameter = env.findParameter (ctl);
    return parameter != nullptr ? parameter->getText (env.normalisedValue (ctl), kDepthTextLength).substring (0, kDepthTextLength)
                                : juce::String();
}

float Expanded::startPercent() const
{
    return std::round (owner.env.normalisedValue (owner.selected().phasePosition) * 100.0f);
}

void Expanded::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (kFill));
    g.setColour (juce::Colour (kBorder));
    g.drawRect (getLocalBounds(), 2);
    g.setColour (juce::Colour (kValueText));
    g.fillPath (ui::makeTextPath ("LFO EDITOR", ui::makeFont (11.0f, 0), { 24.0f, 24.0f, 240.0f, 20.0f },
                                  juce::Justification::centredLeft));
    paintValues (g);
    g.setColour (juce::Colour (kStatusText));
    g.setFont (ui::makeUiFont (8.0f, 0));
    g.drawFittedText (statusLine(), { 24, 550, 736, 40 }, juce::Justification::centredLeft, 2);
}

void Expanded::paintValues (juce::Graphics& g) const
{
    const auto curve = graph.getShape().points[static_cast<std::size_t> (segment())].curve;
    const std::pair<juce::String, juce::Rectangle<float>> values[] {
        { "DEPTH" + kLfoTextSeparator + depthText(), { 46.0f, 513.0f, 128.0f, 20.0f } },
        { "CURVE" + kLfoTextSeparator + juce::String (curve, 2), { 234.0f, 513.0f, 128.0f, 20.0f } },
        { "START" + kLfoTextSeparator + juce::String (static_cast<int> (startPercent())) + "%", { 422.0f, 513.0f, 128.0f, 20.0f } },
    };
    const auto font = ui::makeUiFont (8.0f, 0);
    for (const auto& [text, area] : values)
        g.fillPath (ui::makeTextPath (text, font, area, juce::Justification::centred));
}

//============================================================================ opening, closing

void LfoPanel::openExpanded()
{
    auto* parent = getParentComponent();
    if (expanded != nullptr || parent == nullptr)
        return;
    if (onOpenExpanded)
        onOpenExpanded();
    expanded = std::make_unique<Expanded> (*this);
    ui::placeExpandedEditor (*expanded, *parent, Expanded::kWidth, Expanded::kHeight);
    parent->addAndMakeVisible (*expanded);
    expanded->toFront (true);
    refresh();
}

void LfoPanel::closeExpanded() { expanded.reset(); }
} // namespace tarvelo::ui044
