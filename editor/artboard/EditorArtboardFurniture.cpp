/*
 * Creates the artboard's permanent controls from layout tables and fixed design coordinates, and
 * applies the rules that enable, dim or hide them. Most controls pass through own, which places,
 * shows and stores them, while raw pointers and a table indexed by parameter give quick access
 * later. The visibility refresh uses that table, so it affects only parameters that
 * addLayoutControls has registered. The rack row comes from an installed maker, and the code copes
 * with none being there.
 */
#include "editor/artboard/EditorArtboard.h"

#include "editor/artboard/WireframeVisibility.h"
#include "editor/controls/ActiveSwitch.h"
#include "editor/controls/BinaryChoiceButton.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/FilterEnvelopeSourceCaption.h"
#include "editor/controls/MacroSourceCaption.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/ParameterValue.h"
#include "editor/controls/SegmentedTab.h"
#include "editor/envelope/EnvelopePanel.h"
#include "editor/lfo/LfoPanel.h"
#include "editor/preview/OscillatorPreview.h"
#include "parameters/ParameterIndices.h"
#include "parameters/ParameterLookup.h"
#include "processor/TarveloAudioProcessor.h"

#include <utility>

// The furniture the artboard carries for its whole life: the wireframe layout controls, the
// modulation editors, previews and scope, the rack row, the macro knobs, the keyboard and the matrix button.
namespace tarvelo::ui
{
namespace
{
const juce::Rectangle<int> kFilterSourceCaptionArea { 1191, 425, 82, 18 };
constexpr const char* kFilterSourceCaptionId = "filter3.env.source.caption";
const juce::Rectangle<int> kEnvelopePanelArea { 1296, 16, 276, 470 };
const juce::Rectangle<int> kLfoPanelArea { 1572, 16, 276, 470 };
const juce::Rectangle<int> kScopeArea { 1625, 569, 305, 172 };
constexpr int kNumOscillators = 3;
// Preview n starts at 80 + 240 n, so at 80, 320 and 560; with a width of 208 this leaves gaps of
// 32.
constexpr int kPreviewX = 80, kPreviewStep = 240, kPreviewY = 182, kPreviewWidth = 208, kPreviewHeight = 34;
// Knobs start at 306, 370, 434 and 498, captions at 290, 354, 418 and 482. Both are centred on the
// same line: 306 + 28 / 2 and 290 + 60 / 2 are both 320. Changing one size means moving its start
// to match.
constexpr int kMacroKnobX = 306, kMacroCaptionX = 290, kMacroStep = 64;
constexpr int kMacroKnobY = 836, kMacroKnobSize = 28;
constexpr int kMacroCaptionY = 868, kMacroCaptionWidth = 60, kMacroCaptionHeight = 16;
constexpr float kMacroCaptionFontHeight = 7.0f;
// Where the glide caption and the glide knobs sit; repainted when the glide mode flips.
const juce::Rectangle<int> kGlideArea { 796, 220, 104, 76 };
constexpr const char* kMatrixButtonId = "mod.matrix";
const juce::Rectangle<int> kMatrixButtonArea { 1754, 838, 128, 42 };

// The parameter index of each layout row, resolved once.
const std::array<int, kNumLayoutControls>& layoutParameters()
{
    // A local static is filled on the first call and then shared by every artboard in the process.
    static const auto indices = []
    {
        std::array<int, kNumLayoutControls> found {};
        for (std::size_t i = 0; i < kNumLayoutControls; ++i)
        {
            found[i] = state::parameterIndexOf (kLayoutControls[i].parameter);
            // Each layout row must name a known parameter, because addLayoutControls uses the
            // result as an array index.
            jassert (found[i] >= 0);
        }
        return found;
    }();
    return indices;
}
} // namespace

// Takes ownership, yet returns a reference that lasts as long as ownedComponents keeps the
// control. The reference is taken before the move, which empties the pointer, and the component
// must not be null. Later calls land in front of earlier ones, since JUCE adds new children on
// top.
template <typename ComponentType>
ComponentType& EditorArtboard::own (std::unique_ptr<ComponentType> component, juce::Rectangle<int> bounds)
{
    auto& made = *component;
    made.setBounds (bounds);
    addAndMakeVisible (made);
    ownedComponents.push_back (std::move (component));
    return made;
}

juce::Component* EditorArtboard::layoutControlFor (int parameter) const noexcept
{
    // Any integer may be passed: -1, or an index past the table, gives null just like a parameter
    // without a control.
    return parameter >= 0 && parameter < state::kNumParameters ? controlByParameter[(std::size_t) parameter] : nullptr;
}

std::size_t EditorArtboard::numLayoutControls() const noexcept
{
    std::size_t count = 0;
    for (auto* control : controlByParameter)
        count += control != nullptr ? 1 : 0;
    return count;
}

//============================================================================== layout controls

std::unique_ptr<juce::Component> EditorArtboard::makeLayoutControl (const LayoutControlRow& row, int parameter)
{
    // Relies on preview::Control numbering its values exactly like the parameter indices.
    const auto control = static_cast<preview::Control> (parameter);
    switch (row.kind)
    {
        case LayoutKind::rotary:
            return std::make_unique<ParameterRotary> (environment, control);
        case LayoutKind::choice:
            return std::make_unique<ChoiceSelector> (environment, control);
        case LayoutKind::segmented:
            return std::make_unique<SegmentedTab> (environment, control);
        case LayoutKind::toggle:
        {
            auto made = std::make_unique<ActiveSwitch> (environment, control);
            // Only a pointer is noted here; ownership goes back to the caller with the returned
            // control.
            if (parameter == state::kPolyGlideIndex)
                polyGlideSwitch = made.get();
            return made;
        }
        case LayoutKind::value:
            // The length is passed along because the label's data need not end in a zero.
            return std::make_unique<ui044::ParameterValue> (environment, control,
                                                            juce::String (row.label.data(), row.label.size()));
        case LayoutKind::route:
            return std::make_unique<ui044::BinaryChoiceButton> (environment, control);
    }
    jassertfalse;
    return nullptr;
}

void EditorArtboard::addLayoutControls()
{
    const auto& parameters = layoutParameters();
    for (std::size_t i = 0; i < kNumLayoutControls; ++i)
    {
        const auto& row = kLayoutControls[i];
        auto& made = own (makeLayoutControl (row, parameters[i]), toRectangle (row.area));
        // There is one entry per parameter, so a second row for the same parameter would replace
        // the first here, though both controls would be on screen.
        controlByParameter[(std::size_t) parameters[i]] = &made;
    }

    auto caption = std::make_unique<ui044::FilterEnvelopeSourceCaption> (environment);
    caption->setComponentID (kFilterSourceCaptionId);
    // Clicks on the caption go to whatever lies beneath it.
    caption->setInterceptsMouseClicks (false, false);
    filterSourceCaption = &own (std::move (caption), kFilterSourceCaptionArea);
}

//========================================================================= modulation editors

void EditorArtboard::addModulationEditors()
{
    envelopePanel = std::make_unique<ui044::EnvelopePanel> (environment, processor, false, nullptr);
    envelopePanel->setBounds (kEnvelopePanelArea);
    addAndMakeVisible (*envelopePanel);
    ownedLfoPanel = std::make_unique<ui044::LfoPanel> (environment, processor);
    ownedLfoPanel->setBounds (kLfoPanelArea);
    addAndMakeVisible (*ownedLfoPanel);
    // setLfoPanel can point lfoPanel elsewhere or to null, while ownedLfoPanel keeps this panel
    // alive. Refreshing goes through lfoPanel, closing the expanded editor through ownedLfoPanel.
    lfoPanel = ownedLfoPanel.get();
    // At most one expanded modulation editor: opening one deletes the other's.
    envelopePanel->onOpenExpanded = [this] { ownedLfoPanel->closeExpanded(); };
    ownedLfoPanel->onOpenExpanded = [this] { envelopePanel->closeExpanded(); };

    for (int osc = 0; osc < kNumOscillators; ++osc)
    {
        auto preview = std::make_unique<ui044::OscillatorPreview> (environment, static_cast<std::uint16_t> (osc));
        // IDs count from 1 and the index from 0: oscillator 0 gets "osc1.source.preview".
        preview->setComponentID ("osc" + juce::String (osc + 1) + ".source.preview");
        preview->setInterceptsMouseClicks (false, false);
        preview->setBounds (kPreviewX + kPreviewStep * osc, kPreviewY, kPreviewWidth, kPreviewHeight);
        addAndMakeVisible (*preview);
        oscillatorPreviews.push_back (std::move (preview));
    }

    scopeView.setBounds (kScopeArea);
    addAndMakeVisible (scopeView);
}

void EditorArtboard::closeExpandedEditors()
{
    if (ownedLfoPanel != nullptr)
        ownedLfoPanel->closeExpanded();
    if (envelopePanel != nullptr)
        envelopePanel->closeExpanded();
}

//=================================================================================== rack row

void EditorArtboard::addRackRow()
{
    // With no maker, rackRow keeps its empty defaults, so showRackOrder does nothing,
    // isInsideRackCard returns false and getRackRow returns null.
    const auto& maker = installedRackRowMaker();
    if (! maker)
        return;
    // The callback captures the processor itself, not the artboard, so a reorder goes straight to
    // the processor. The timer then reads the order back through showRackOrder.
    rackRow = maker (environment, [&p = processor] (const dsp::RackOrder& order) { p.setRackOrder (order); });
    if (rackRow.component == nullptr)
        return;
    // The order is set before the row becomes visible, so it first appears with the processor's
    // order.
    showRackOrder();
    addAndMakeVisible (*rackRow.component);
}

void EditorArtboard::showRackOrder()
{
    if (rackRow.showOrder)
        rackRow.showOrder (processor.getRackOrder());
}

bool EditorArtboard::isInsideRackCard (juce::Rectangle<int> area) const
{
    for (const auto& card : rackRow.cards)
        if (card.contains (area))
            return true;
    return false;
}

//===================================================================================== macros

void EditorArtboard::addMacros()
{
    for (int i = 0; i < (int) macroRotaries.size(); ++i)
    {
        // The macro values must have consecutive parameter indices: knob 0 takes the first and
        // knob 3 the first plus 3.
        const auto control = static_cast<preview::Control> (state::kFirstMacroValueIndex + i);
        macroRotaries[(std::size_t) i] = &own (std::make_unique<ParameterRotary> (environment, control),
                                               { kMacroKnobX + kMacroStep * i, kMacroKnobY, kMacroKnobSize, kMacroKnobSize });
        own (std::make_unique<ui044::MacroSourceCaption> (environment, i, kMacroCaptionFontHeight),
             { kMacroCaptionX + kMacroStep * i, kMacroCaptionY, kMacroCaptionWidth, kMacroCaptionHeight });
    }
}

void EditorArtboard::refreshMacroRotaries()
{
    // Called while the matrix page is open, when the general refresh of registered controls does
    // not run. Entries are null until addMacros has filled them.
    for (auto* rotary : macroRotaries)
        if (rotary != nullptr)
            rotary->refreshFromModel();
}

//=================================================================================== keyboard

void EditorArtboard::addKeyboard()
{
    // The highest-placed entry is recognised by its note, so the table must not be empty and its
    // last entry must be the rightmost key.
    const auto lastWhite = kWhiteKeys.back().note;
    for (const auto& spec : kWhiteKeys)
        addKey (spec.note, false, spec.note == lastWhite).setBounds (spec.x, kKeyTop, spec.width, kWhiteKeyHeight);
    // Black keys are added after the white ones and so lie in front of them. Where they overlap,
    // they are drawn on top and get the click; swapping the loops would hide them.
    for (const auto& spec : kBlackKeys)
        addKey (spec.note, true, false).setBounds (spec.x, kKeyTop, spec.width, kBlackKeyHeight);
}

void EditorArtboard::addMatrixFurniture()
{
    auto button = std::make_unique<MatrixActionButton> (*lookAndFeel);
    button->setComponentID (kMatrixButtonId);
    button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button->onClick = [this] { toggleModMatrix(); };
    matrixButton = &own (std::move (button), kMatrixButtonArea);
}

//================================================================================= visibility

void EditorArtboard::refreshWireframeVisibility()
{
    const auto visibility = wireframeVisibility (environment);
    for (const auto& rule : visibility.controls)
    {
        auto* control = layoutControlFor (rule.parameter);
        if (control == nullptr)
            continue;
        // This tests whether the rule says anything about enabling, and the dereference below
        // reads what it says. A rule holding false therefore enters the block and dims the
        // control, while an empty one leaves its state untouched. Visibility works the same way.
        if (rule.enabled)
        {
            control->setEnabled (*rule.enabled);
            control->setAlpha (*rule.enabled ? kEnabledAlpha : kDisabledAlpha);
        }
        if (rule.visible)
            control->setVisible (*rule.visible);
    }
    const auto glideMode = visibility.glideMode ? 1 : 0;
    // The stored mode starts at -1, which matches neither 0 nor 1, so the first refresh always
    // repaints. After that the area is repainted only when the mode changes, not on every tick.
    if (glideMode != shownGlideMode)
    {
        shownGlideMode = glideMode;
        repaint (kGlideArea);
    }

    if (envelopePanel != nullptr)
        envelopePanel->refresh();
    // Null is allowed here, since setLfoPanel accepts it.
    if (lfoPanel != nullptr)
        lfoPanel->refresh();
    if (filterSourceCaption != nullptr)
        filterSourceCaption->refreshFromModel();
    for (auto& preview : oscillatorPreviews)
        preview->refresh();
}
} // namespace tarvelo::ui
