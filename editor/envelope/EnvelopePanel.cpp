/*
 * Builds the envelope editor in a compact and an expanded form and keeps the two showing the same
 * state. Family, filter and bank are taken from the root panel: a tab click in either form stores
 * them there and refreshes the root, which in turn refreshes its open child. A refresh decodes the
 * selected filter's source, picks a view for each graph and shows the matching prebuilt control
 * group in each slot. The expanded form is a second instance of the same class, owned by the panel
 * that opened it but placed in that panel's parent.
 */
#include "editor/envelope/EnvelopePanel.h"

#include "editor/artboard/ExpandedEditorPlacement.h"
#include "editor/controls/ControlClicks.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/ParameterValue.h"
#include "editor/envelope/EnvelopeCaption.h"
#include "editor/envelope/EnvelopePanelLayout.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "editor/text/EmbeddedFonts.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui044
{
namespace
{
constexpr int kExpandedWidth = 784;
constexpr int kExpandedHeight = 740;
constexpr std::array<const char*, 4> kValueBoxLabels { "A", "D", "S", "R" };
constexpr std::array<const char*, kNumEnvelopeControls> kControlNames { "ATTACK",  "DECAY",   "SUSTAIN", "RELEASE",
                                                                        "A CURVE", "D CURVE", "R CURVE" };
// Each 92 wide text column is centred on its knob in the wide layout: the first spans 26..118 with
// centre 72, and its knob at x 50, 44 wide, has the same centre. Move the two together.
constexpr std::array<int, kNumEnvelopeControls> kValueColumnX { 26, 130, 234, 338, 458, 562, 666 };
// One pixel below the knobs of each slot, which end at 264 + 44 = 308 and 572 + 44 = 616.
constexpr std::array<int, 2> kValueRowY { 309, 617 };
constexpr juce::uint32 kExpandedFill = 0xff191c1a;
constexpr juce::uint32 kExpandedBorder = 0xff55594f;
constexpr juce::uint32 kValueText = 0xffeee9df;
constexpr juce::uint32 kFooterText = 0xffddd8cd;
constexpr std::array<const char*, 2> kFooterLines {
    "1 / 2 / 3 selects the filter. SOURCE selects the envelope it uses.",
    "Filters can share a source. Edits to a shared envelope update every assignment.",
};
constexpr std::array<int, 2> kFooterY { 666, 702 };

// The bounds are relative to the tab strip, hence y 0. In the compact layout the second family tab
// covers 128..244, which ends exactly at the strip's width of 244.
std::vector<juce::Rectangle<int>> tabRow (const int* xs, int count, int width, int height)
{
    std::vector<juce::Rectangle<int>> bounds;
    for (int i = 0; i < count; ++i)
        bounds.emplace_back (xs[i], 0, width, height);
    return bounds;
}
} // namespace

// Relies on the curve controls coming last in the enum, so what reaches the final line is a time
// in seconds: 0.25 gives "250.0ms" and 1.5 gives "1.50s".
juce::String envelopeValueText (int control, float real)
{
    if (control == sustainControl)
        return juce::String (real * 100.0f, 1) + "%";
    if (control >= attackCurveControl)
        return juce::String (real, 2);
    return real < 1.0f ? juce::String (real * 1000.0f, 1) + "ms" : juce::String (real, 2) + "s";
}

// Creates the groups for both slots and all six views up front, so a later view change only
// toggles visibility. They must exist before the closing refresh, because showGroups dereferences
// every caption.
EnvelopePanel::EnvelopePanel (ui::ControlEnvironment& environment, juce::AudioProcessor& audioProcessor, bool expandedForm,
                              EnvelopePanel* ownerPanel)
    : env (environment),
      processor (audioProcessor),
      expanded (expandedForm),
      owner (ownerPanel),
      familyTabs (environment, { "AMP", "FIL ENV" }, [this] (int i) { setFamily (i); }),
      targetTabs (environment, { "1", "2", "3" }, [this] (int i) { setFilter (i); }),
      utilityTabs (environment, { "ENV1", "ENV2" }, [this] (int i) { setUtilityBank (i); }),
      sourceAction (environment, {}, [this] { openSourceMenu(); }),
      expandAction (environment, expandedForm ? juce::String (juce::CharPointer_UTF8 ("\xc3\x97")) : juce::String ("EDIT"),
                    [this] {
                        // An expanded panel does not delete itself. It asks through onClose, which
                        // its opener assigns only after construction, hence the null check.
                        if (! expanded)
                            openExpanded();
                        else if (onClose)
                            onClose();
                    })
{
    setComponentID (expanded ? "envelope.expanded" : "envelope.editor");
    if (expanded)
    {
        setOpaque (true);
        setAlwaysOnTop (true);
        getProperties().set (ui::kDarkEditorProperty, true);
    }
    upperGraph.setComponentID ("envelope.upper.curve");
    lowerGraph.setComponentID ("envelope.lower.curve");
    familyTabs.setComponentID ("envelope.family");
    targetTabs.setComponentID ("envelope.target");
    utilityTabs.setComponentID ("envelope.utility.bank");
    sourceAction.setComponentID ("envelope.source");
    expandAction.setComponentID (expanded ? "envelope.close" : "envelope.expand");
    for (auto* c : std::initializer_list<juce::Component*> { &familyTabs, &targetTabs, &sourceAction, &upperGraph,
                                                              &utilityTabs, &lowerGraph, &expandAction })
        addAndMakeVisible (c);
    for (int slot = 0; slot < 2; ++slot)
        for (int view = 0; view < kNumEnvelopeViews; ++view)
            buildGroup (slot, view);
    layoutChildren();
    refresh();
}

EnvelopePanel::~EnvelopePanel()
{
    // The child goes first because it holds a raw pointer to this panel and reads its selection
    // through root().
    child.reset();
    for (auto& slot : groups)
        for (auto& group : slot)
        {
            group.handle.reset();
            group.owned.clear();
        }
}

void EnvelopePanel::buildGroup (int slot, int view)
{
    const auto& layout = envelopePanelLayout (expanded);
    auto& group = groups[(size_t) slot][(size_t) view];
    const auto& row = kEnvelopeControls[(size_t) view];
    // The compact layout has 4 controls, which leaves out the curves and stays within the four
    // value box labels; the wide layout builds all 7.
    for (int j = 0; j < layout.numControls; ++j)
    {
        const juce::Rectangle<int> bounds { layout.controlX[(size_t) j], layout.controlY[(size_t) slot], layout.controlSize.x,
                                            layout.controlSize.y };
        if (expanded)
        {
            auto knob = std::make_unique<ui::ParameterRotary> (env, row[(size_t) j]);
            // Taken before the move and while the concrete type is known, since owned keeps only a
            // juce::Component. The vectors owned, controls and bound grow together, so one index
            // means the same control in all three.
            group.bound.push_back (knob.get());
            group.owned.push_back (std::move (knob));
        }
        else
        {
            auto box = std::make_unique<ParameterValue> (env, row[(size_t) j], kValueBoxLabels[(size_t) j]);
            group.bound.push_back (box.get());
            group.owned.push_back (std::move (box));
        }
        group.owned.back()->setBounds (bounds);
        group.controls.push_back (group.owned.back().get());
        addChildComponent (*group.owned.back());
    }
    // Without a look and feel no handle is made, so getModSourceHandle can return null and
    // showGroups has to check.
    if (env.lookAndFeel != nullptr)
    {
        group.handle = std::make_unique<ui::moddrag::ModSourceHandle> (*env.lookAndFeel, kEnvelopeModSources[(size_t) view]);
        group.handle->setBounds (layout.handleX, layout.handleY[(size_t) slot], kHandleSize.x, kHandleSize.y);
        addChildComponent (*group.handle);
    }
    group.caption = std::make_unique<EnvelopeCaption> (view);
    // In the gap above the graph, clear of its value line.
    const auto graph = slot == 0 ? layout.upperGraph : layout.lowerGraph;
    const int height = expanded ? 12 : 8;
    group.caption->setBounds (graph.getX(), graph.getY() - height, graph.getWidth() / 2, height);
    addChildComponent (*group.caption);
}

void EnvelopePanel::layoutChildren()
{
    const auto& layout = envelopePanelLayout (expanded);
    familyTabs.setBounds (layout.familyTabs);
    targetTabs.setBounds (layout.targetTabs);
    sourceAction.setBounds (layout.sourceAction);
    upperGraph.setBounds (layout.upperGraph);
    utilityTabs.setBounds (layout.utilityTabs);
    lowerGraph.setBounds (layout.lowerGraph);
    expandAction.setBounds (layout.expandAction);
    const auto familyRow = tabRow (layout.familyTabX.data(), 2, layout.familyTabWidth, layout.tabHeight);
    familyTabs.setTabBounds (familyRow);
    utilityTabs.setTabBounds (familyRow);
    targetTabs.setTabBounds (tabRow (kTargetTabX.data(), 3, kTargetTabWidth, layout.tabHeight));
}

// Walks the owner chain up to the panel without an owner, which may be this one.
const EnvelopePanel& EnvelopePanel::root() const noexcept
{
    const auto* panel = this;
    while (panel->owner != nullptr)
        panel = panel->owner;
    return *panel;
}

EnvelopePanel& EnvelopePanel::root() noexcept
{
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting the result back is valid because the panels are not const objects.
    return const_cast<EnvelopePanel&> (std::as_const (*this).root());
}

const std::vector<juce::Component*>& EnvelopePanel::getControls (int slot, int view) const
{
    return groups[(size_t) slot][(size_t) view].controls;
}

juce::Component* EnvelopePanel::getModSourceHandle (int slot, int view) const
{
    return groups[(size_t) slot][(size_t) view].handle.get();
}

juce::Component& EnvelopePanel::getCaption (int slot, int view) const
{
    return *groups[(size_t) slot][(size_t) view].caption;
}

void EnvelopePanel::setFamily (int newFamily)
{
    // Stored in the root even when called on an expanded panel, whose own field is not consulted.
    // Refreshing the root then updates both forms.
    root().family = std::clamp (newFamily, 0, 1);
    root().refresh();
}

void EnvelopePanel::setFilter (int filter)
{
    root().filterIndex = std::clamp (filter, 0, 2);
    root().refresh();
}

void EnvelopePanel::setUtilityBank (int bank)
{
    root().utilityBank = std::clamp (bank, 0, 1);
    root().refresh();
}

// The amplifier family gives view 0, always enabled. For filter index 2, source 4 gives view 3
// (ENV1), enabled, while source 0 gives the filter's own view 4, disabled, so an envelope that is
// switched off can still be seen.
std::pair<int, bool> EnvelopePanel::upperView() const
{
    const auto& r = root();
    if (r.family == 0)
        return { 0, true };
    const int current = filterEnvelopeSource (env, r.filterIndex);
    if (current == 0)
        return { ownEnvelopeView (r.filterIndex), false };
    return { envelopeViewForSource (current), true };
}

void EnvelopePanel::refresh()
{
    const auto& r = root();
    // Kept for the source label below and for the tick in the source menu.
    source = filterEnvelopeSource (env, r.filterIndex);
    const auto [upper, upperEnabled] = upperView();

    familyTabs.setSelectedTab (std::min (familyTabs.getNumTabs() - 1, r.family));
    targetTabs.setSelectedTab (std::min (targetTabs.getNumTabs() - 1, r.filterIndex));
    utilityTabs.setSelectedTab (std::min (utilityTabs.getNumTabs() - 1, r.utilityBank));
    const bool filterFamily = r.family == 1;
    targetTabs.setVisible (filterFamily);
    sourceAction.setVisible (filterFamily);
    sourceAction.setLabel ((expanded ? juce::String (juce::CharPointer_UTF8 ("SOURCE \xc2\xb7 ")) : juce::String())
                           + kEnvelopeSourceNames[(size_t) source] + juce::String (juce::CharPointer_UTF8 (" \xe2\x96\xbe")));

    upperGraph.setView (upper);
    upperGraph.setEnabled (upperEnabled);
    lowerGraph.setView (r.utilityBank == 1 ? 5 : 3);
    // The views and the rate are set before the graphs re-read their values, because the view
    // decides which parameters are read and the rate affects the stage lengths.
    passSampleRate();
    upperGraph.refresh();
    lowerGraph.refresh();

    showGroups (0, upper, upperEnabled);
    showGroups (1, lowerGraph.getView(), true);
    // Passes the change down to the open expanded panel, which reads the same root selection but
    // has graphs, tabs and controls of its own.
    if (child != nullptr)
        child->refresh();
    // The expanded form paints its numbers from the graphs, so they would go stale without this.
    repaint();
}

void EnvelopePanel::passSampleRate()
{
    const double rate = processor.getSampleRate();
    // An AudioProcessor reports 0 until it has been prepared. Skipping such a rate leaves the
    // graphs on their previous one, at first their default of 48000.
    if (! std::isfinite (rate) || rate <= 0.0)
        return;
    upperGraph.setSampleRate (rate);
    lowerGraph.setSampleRate (rate);
}

void EnvelopePanel::showGroups (int slot, int shownView, bool enabled)
{
    for (int view = 0; view < kNumEnvelopeViews; ++view)
    {
        auto& group = groups[(size_t) slot][(size_t) view];
        const bool shown = view == shownView;
        for (size_t i = 0; i < group.controls.size(); ++i)
        {
            auto* control = group.controls[i];
            // Has to be read before setVisible changes it. Only a control that goes from hidden to
            // shown is re-read from the model here, so one already on screen is not reloaded on
            // every refresh.
            const bool newlyShown = shown && ! control->isVisible();
            control->setVisible (shown);
            control->setEnabled (enabled);
            if (newlyShown)
                group.bound[i]->refreshFromModel();
        }
        if (group.handle != nullptr)
            group.handle->setVisible (shown);
        group.caption->setVisible (shown);
        group.caption->setEnabled (enabled);
    }
}

void EnvelopePanel::openSourceMenu()
{
    juce::PopupMenu menu;
    // Item ids start at 1 because the menu reports 0 when it is dismissed; id 5 therefore stands
    // for source 4, ENV1.
    for (int i = 0; i < kNumEnvelopeViews; ++i)
        menu.addItem (i + 1, kEnvelopeSourceNames[(size_t) i], true, i == source);
    // Fixed when the menu opens, so the choice goes to that filter even if another tab is selected
    // before the menu returns. The SafePointer covers the panel being deleted in the meantime.
    const int filter = root().filterIndex;
    menu.showMenuAsync (env.menuOptionsFor (&sourceAction),
                        [safe = juce::Component::SafePointer<EnvelopePanel> (this), filter] (int id) {
                            if (safe != nullptr && id >= 1 && id <= kNumEnvelopeViews)
                                safe->applySourceChoice (filter, id - 1);
                        });
}

// Refreshes from the root, so a choice made in the expanded panel also reaches the compact one.
void EnvelopePanel::applySourceChoice (int filter, int chosen)
{
    applyFilterEnvelopeSource (env, filter, chosen);
    root().refresh();
}

// Does nothing when an expanded panel is already open or this panel has no parent to place it in.
// The overlay becomes a sibling of this panel, so it is not confined to this panel's bounds.
void EnvelopePanel::openExpanded()
{
    auto* parent = getParentComponent();
    if (child != nullptr || parent == nullptr)
        return;
    if (onOpenExpanded)
        onOpenExpanded();
    child = std::make_unique<EnvelopePanel> (env, processor, true, this);
    ui::placeExpandedEditor (*child, *parent, kExpandedWidth, kExpandedHeight);
    // onClose runs inside the click of the child's own close action, so deleting the child here
    // would destroy the component whose callback is still running. The deletion waits for a later
    // message, and the SafePointer makes it a no-op if this panel has gone by then.
    child->onClose = [safe = juce::Component::SafePointer<EnvelopePanel> (this)] {
        juce::MessageManager::callAsync ([safe] {
            if (safe != nullptr)
                safe->child.reset();
        });
    };
    parent->addAndMakeVisible (*child);
    child->toFront (true);
    refresh();
}

void EnvelopePanel::paint (juce::Graphics& g)
{
    // The compact form draws only its caption. The expanded one is marked opaque and must
    // therefore fill its whole area.
    if (! expanded)
    {
        if (env.lookAndFeel != nullptr)
            env.lookAndFeel->drawCaption (g, "ENVELOPES", { 16, 10, 168, 18 }, 10.0f, 1.0f, 1.0f, juce::Justification::centred);
        return;
    }
    g.fillAll (juce::Colour (kExpandedFill));
    g.setColour (juce::Colour (kExpandedBorder));
    g.drawRect (getLocalBounds(), 2);
    paintValues (g);
    g.setColour (juce::Colour (kFooterText));
    g.setFont (ui::makeUiFont (8.0f, 0));
    for (size_t i = 0; i < kFooterLines.size(); ++i)
        g.drawText (kFooterLines[i], 24, kFooterY[i], 736, 20, juce::Justification::centred, false);
}

// Reads the values through the graphs, so each row follows the view its graph currently shows. All
// seven controls are listed, with the name above and the value 16 pixels lower.
void EnvelopePanel::paintValues (juce::Graphics& g) const
{
    const std::array<const EnvelopeGraph*, 2> graphs { &upperGraph, &lowerGraph };
    g.setColour (juce::Colour (kValueText));
    for (size_t row = 0; row < graphs.size(); ++row)
        for (int k = 0; k < kNumEnvelopeControls; ++k)
        {
            const int x = kValueColumnX[(size_t) k];
            const int y = kValueRowY[row];
            g.setFont (ui::makeFont (7.0f, 0));
            g.drawText (kControlNames[(size_t) k], x, y, 92, 14, juce::Justification::centred, false);
            g.setFont (ui::makeUiFont (8.0f, 0));
            g.drawText (envelopeValueText (k, graphs[row]->realValue (k)), x, y + 16, 92, 18, juce::Justification::centred, false);
        }
}
} // namespace tarvelo::ui044
