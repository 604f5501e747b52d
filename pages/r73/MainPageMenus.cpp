/*
 * Builds the page's popup menus and turns the chosen item ids into owner reports, view changes or
 * parameter writes. Each builder returns the items together with a handler for the result, and
 * showMenu hands both to JUCE, which calls the handler later. The ids are the link between the two
 * halves: a builder and its handler must agree on them, and 0 is left free because JUCE returns it
 * for a dismissed menu. Arpeggiator choices go to the owner's callback, while glide choices write
 * parameters and refresh the page.
 */
#include "pages/r73/MainPageImpl.h"
#include "pages/r73/MainPageRows.h"

#include <utility>

// The page's own popup menus: arpeggiator rate, mode and octaves, the envelope views of the
// FILTER and MOD tabs, and the glide settings of the "☰" buttons. Every result handler keeps
// only a safe pointer to the page and reads the page again when the result arrives. [message]
namespace tarvelo::ui::r73
{
namespace
{
constexpr std::array<const char*, 3> kOscillatorGlideRefs { "BU-029", "BU-030", "BU-031" };
constexpr std::array<const char*, 2> kEnvelopeTabRefs { "BU-035", "BU-036" };

// The rate menu also numbers its rates from 1 as i + 1, so these two ids must stay above the
// number of rates.
constexpr int kSyncItem = 100;
constexpr int kFreeRateItem = 101;
// Glide ids share one switch in applyGlideChoice, submenus included, so they must differ from one
// another.
constexpr int kLinkedItem = 1;
constexpr int kPerOscillatorItem = 2;
constexpr int kSelectGlideItem = 3;
constexpr int kPolyGlideOffItem = 10;
constexpr int kPolyGlideOnItem = 11;

struct EnvelopeItem
{
    bool modulation;
    int view;
    const char* text;
};

// Item id = view + 1; the amp envelope, view 0, has the AMP tab.
constexpr std::array<EnvelopeItem, 5> kEnvelopeItems { { { false, 1, "FILTER ENV 1" },
                                                         { false, 2, "FILTER ENV 2" },
                                                         { false, 4, "FILTER ENV 3" },
                                                         { true, 3, "ENV 1" },
                                                         { true, 5, "ENV 2" } } };

using Report = std::pair<const char*, int>;
// Undoes the numbering of arpeggiatorMenu: id 100 gives sync 1, id 101 gives sync 0, and id 4
// gives rate 3.
Report rateReport (int id) { return id == kSyncItem ? Report { "sync", 1 } : id == kFreeRateItem ? Report { "sync", 0 } : Report { "rate", id - 1 }; }
Report modeReport (int id) { return { "mode", id - 1 }; }
// Octaves are reported as a count from 1, not as an index, so the id passes unchanged: the second
// item reports 2.
Report octavesReport (int id) { return { "octaves", id }; }

// The oscillator 0..2 of a glide button, -1 for the voice button.
int glideOscillator (const juce::String& ref)
{
    for (std::size_t i = 0; i < kOscillatorGlideRefs.size(); ++i)
        if (ref == kOscillatorGlideRefs[i])
            return (int) i;
    return -1;
}

bool readsOn (const ControlEnvironment& environment, std::uint16_t parameter)
{
    // A switch parameter counts as on from 0.5 upwards, 0.5 included; applyGlideChoice writes 0.0
    // and 1.0, clear of that edge.
    return environment.normalisedValue (parameter) >= 0.5f;
}
} // namespace

MainPage::Menu MainPage::Impl::menuFor (const juce::String& ref)
{
    if (ref == kArpRateRef || ref == kArpModeRef || ref == kArpOctavesRef)
        return arpeggiatorMenu (ref);
    // The second tab ref is the MOD one, so this comparison doubles as the choice of envelope
    // group.
    if (ref == kEnvelopeTabRefs[0] || ref == kEnvelopeTabRefs[1])
        return envelopeViewMenu (ref == kEnvelopeTabRefs[1]);
    if (glideOscillator (ref) >= 0 || ref == "BU-032")
        return glideMenu (ref);
    return {};
}

void MainPage::Impl::showMenu (MainPage::Menu menu, juce::Component& button)
{
    // JUCE places a popup on a display and faults when there is none (a headless process).
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        return;
    menu.items.setLookAndFeel (&lookAndFeel());
    // The call returns at once and the handler runs when the user picks or dismisses, which is why
    // handlers cannot rely on state read while the menu was built.
    menu.items.showMenuAsync (environment.menuOptionsFor (&button).withMaximumNumColumns (1), std::move (menu.onResult));
}

void MainPage::Impl::showArpeggiatorMenu (const juce::String& ref, juce::Component& button)
{
    auto& report = owner.onArpeggiatorChange;
    if (! report)
        return;
    if (ref == kArpOnRef)
    {
        // While one-note is on, ON reports 1 even if the arpeggiator is already enabled; otherwise
        // it toggles, so enabled true reports 0. It is handled ahead of the test below so that ON
        // still works when the other controls are locked.
        report ("enabled", arpeggiator.oneNoteOn || ! arpeggiator.enabled ? 1 : 0);
        return;
    }
    // One-note mode blocks LATCH and the menus; the menu handler repeats the test in case the mode
    // starts while a menu is open.
    if (arpeggiator.oneNoteOn)
        return;
    if (ref == kArpLatchRef)
    {
        report ("latch", arpeggiator.latch ? 0 : 1);
        return;
    }
    showMenu (arpeggiatorMenu (ref), button);
}

MainPage::Menu MainPage::Impl::arpeggiatorMenu (const juce::String& ref)
{
    juce::PopupMenu items;
    // Octaves is the default reading, matching the final else branch, which takes any ref that is
    // neither rate nor mode.
    Report (*reading) (int) = octavesReport;
    if (ref == kArpRateRef)
    {
        items.addItem (kSyncItem, "Tempo sync", true, arpeggiator.sync);
        items.addItem (kFreeRateItem, "Free rate", true, ! arpeggiator.sync);
        items.addSeparator();
        // The rate list appears only in sync mode; in free mode the menu offers just the two sync
        // choices.
        if (arpeggiator.sync)
            for (int i = 0; i < kArpRates; ++i)
                items.addItem (i + 1, kArpRateTexts[(std::size_t) i], true, arpeggiator.rateIndex == i);
        reading = rateReport;
    }
    else if (ref == kArpModeRef)
    {
        for (int i = 0; i < kArpModes; ++i)
            items.addItem (i + 1, kArpModeMenuTexts[(std::size_t) i], true, arpeggiator.mode == i);
        reading = modeReport;
    }
    else
        for (int i = 0; i < kArpMaxOctaves; ++i)
            items.addItem (i + 1, kArpOctaveMenuTexts[(std::size_t) i], true, arpeggiator.octaves - 1 == i);

    // The safe pointer must be tested first: once the page is gone, neither arpeggiator nor owner
    // may be touched, and the short-circuit stops before them.
    return { std::move (items), [this, safe = juce::Component::SafePointer<MainPage> (&owner), reading] (int id) {
                if (safe == nullptr || id == 0 || arpeggiator.oneNoteOn || ! owner.onArpeggiatorChange)
                    return;
                const auto [key, value] = reading (id);
                owner.onArpeggiatorChange (key, value);
            } };
}

void MainPage::Impl::envelopeMenu (juce::Component& button, bool modulationEnvelopes)
{
    showMenu (envelopeViewMenu (modulationEnvelopes), button);
}

MainPage::Menu MainPage::Impl::envelopeViewMenu (bool modulationEnvelopes)
{
    juce::PopupMenu items;
    for (const auto& item : kEnvelopeItems)
        if (item.modulation == modulationEnvelopes)
            items.addItem (item.view + 1, item.text, true, envelopeView == item.view);
    // Goes through the page's own setter and needs no access to this object. ENV 2, for example,
    // is view 5 with id 6, and the handler turns 6 back into 5.
    return { std::move (items), [safe = juce::Component::SafePointer<MainPage> (&owner)] (int id) {
                if (safe != nullptr && id > 0)
                    safe->setEnvelopeView (id - 1);
            } };
}

void MainPage::Impl::showContextMenu (juce::Component& button, const juce::String& ref)
{
    showMenu (glideMenu (ref), button);
}

MainPage::Menu MainPage::Impl::glideMenu (const juce::String& ref)
{
    // Is -1 for the voice button, which then gets the poly glide submenu; an oscillator button
    // gets the select item instead, greyed out while the mode is linked.
    const auto oscillator = glideOscillator (ref);
    const auto perOscillator = readsOn (environment, glideModeParameter());
    juce::PopupMenu items;
    items.addSectionHeader (oscillator >= 0 ? "OSCILLATOR " + juce::String (oscillator + 1) : juce::String ("VOICE"));

    juce::PopupMenu mode;
    mode.addItem (kLinkedItem, "Linked", true, ! perOscillator);
    mode.addItem (kPerOscillatorItem, "Per oscillator", true, perOscillator);
    items.addSubMenu ("Glide mode", mode);

    if (oscillator < 0)
    {
        const auto polyGlide = readsOn (environment, polyGlideParameter());
        juce::PopupMenu poly;
        poly.addItem (kPolyGlideOffItem, "Off", true, ! polyGlide);
        poly.addItem (kPolyGlideOnItem, "On", true, polyGlide);
        items.addSubMenu ("Poly glide", poly);
    }
    else
        items.addItem (kSelectGlideItem, "Select OSC " + juce::String (oscillator + 1) + " glide", perOscillator,
                       perOscillator && glideBank == oscillator);

    return { std::move (items), [this, safe = juce::Component::SafePointer<MainPage> (&owner), oscillator] (int id) {
                if (safe == nullptr || id == 0 || ! owner.isEnabled())
                    return;
                // Open gestures end before the choice is applied, because it can change which
                // glide control is shown and hide one still being dragged. The refresh comes last,
                // as a changed glideBank has no visible effect until then.
                endGestures();
                applyGlideChoice (id, oscillator);
                refresh();
            } };
}

void MainPage::Impl::applyGlideChoice (int id, int oscillator)
{
    switch (id)
    {
        case kLinkedItem: environment.setNormalisedValue (glideModeParameter(), 0.0f); break;
        case kPerOscillatorItem:
            environment.setNormalisedValue (glideModeParameter(), 1.0f);
            // Choosing this from an oscillator's button also shows that oscillator: from OSC 2,
            // glideBank becomes 1 and the glide row moves to slot 2. From the voice button the
            // bank stays as it was.
            if (oscillator >= 0)
                glideBank = oscillator;
            break;
        case kSelectGlideItem:
            // The mode is read again because it may have gone back to linked after the menu
            // opened; the bank then stays unchanged.
            if (oscillator >= 0 && readsOn (environment, glideModeParameter()))
                glideBank = oscillator;
            break;
        case kPolyGlideOffItem: environment.setNormalisedValue (polyGlideParameter(), 0.0f); break;
        case kPolyGlideOnItem: environment.setNormalisedValue (polyGlideParameter(), 1.0f); break;
        default: break;
    }
}
} // namespace tarvelo::ui::r73
