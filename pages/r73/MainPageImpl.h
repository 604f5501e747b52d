/*
 * Holds the private state of the main page: its widgets, the lookup tables that find them and the
 * view choices that decide what is shown. Control rows keep one component per alternative, and a
 * refresh picks the visible one from the model's parameters and from envelopeView, lfoBank and
 * glideBank. Menus and setters change those values and then rely on a refresh to bring the widgets
 * into line. Many raw pointers here only refer to components owned elsewhere, so replacing a
 * component means updating the tables that name it.
 */
#pragma once

#include "editor/artboard/PianoKey.h"
#include "editor/controls/MacroSourceCaption.h"
#include "editor/envelope/EnvelopeGraph.h"
#include "editor/lfo/LfoGraph.h"
#include "editor/looks/FallbackLook.h"
#include "editor/preview/OscillatorPreview.h"
#include "editor/scope/OutputScopeView.h"
#include "pages/r73/MainPage.h"
#include "pages/r73/MainPageGeometry.h"
#include "pages/r73/MainPageWidgets.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace tarvelo::ui::r73
{
// The page reaches this through its impl pointer, while owner leads back to the page for its
// callbacks and its enabled state. Members are destroyed in reverse order of declaration, which
// matters when adding one that refers to another.
class MainPage::Impl
{
public:
    // One table position with its interchangeable components. Slot i shows parameters[i] of the
    // spec; in rows that end with a one-shot selector, that selector takes the slot after the
    // parameters.
    struct ControlRow
    {
        // Not owned: the spec must outlive the row, and refreshes dereference it without a null
        // test.
        const geometry::ControlSpec* spec = nullptr;
        std::vector<std::unique_ptr<juce::Component>> controls;
        // Slot on show, or -1 before the first refresh. The -1 makes that refresh show a slot,
        // whatever its index, without rebuilding anything.
        int activeIndex = -1;
    };

    // An oscillator preview with its place on the page; each refresh puts it back on designBounds.
    struct Preview
    {
        juce::Rectangle<int> designBounds;
        std::unique_ptr<ui044::OscillatorPreview> preview;
    };

    Impl (MainPage& page, ControlEnvironment& environment);

    [[nodiscard]] juce::LookAndFeel& lookAndFeel();

    void bindSource (juce::Component& component, const juce::String& sourceId, const juce::String& sourceRef,
                     const geometry::Bounds& bounds);
    void configureSourceDrop (juce::Component& component, const geometry::ControlSpec& spec);
    void placeSpecial (juce::Component& component, const geometry::Node& node);
    // A node's button in the palette's button colours, owned by the page.
    juce::TextButton& makeButton (const geometry::Node& node, const juce::String& text);
    void openOneShotPanel (int oscillator);

    void refreshArpeggiatorPanel();
    // The click of an arpeggiator control: ON and LATCH report at once, the others open a menu.
    void showArpeggiatorMenu (const juce::String& ref, juce::Component& button);
    // The FILTER (false) or MOD (true) tab's menu of envelope views.
    void envelopeMenu (juce::Component& button, bool modulationEnvelopes);
    // The glide settings menu of a "☰" glide button.
    void showContextMenu (juce::Component& button, const juce::String& ref);
    // Builds a menu without showing it, so its items and result handler can be used where no
    // display exists. An unknown ref gives an empty menu.
    [[nodiscard]] MainPage::Menu menuFor (const juce::String& ref);
    // The free-rate drag gesture, reported once each way.
    void openRateGesture();
    void closeRateGesture();

    void refresh();
    void endGestures();
    void releaseHeldButtons();
    void keyNote (std::uint8_t note, bool down);

    [[nodiscard]] juce::Component* findComponentBySourceId (const juce::String& sourceId) const;
    [[nodiscard]] juce::Component* findVisibleComponentByRef (const juce::String& sourceRef) const;

    // Declared first and so destroyed last, after the components below.
    FallbackLook fallback;
    MainPage& owner;
    ControlEnvironment& environment;
    std::vector<ControlRow> rows;
    std::array<std::unique_ptr<ui044::MacroSourceCaption>, 4> macroCaptions;
    // Points into the components held by rows. When a slot is rebuilt, its entry must move to the
    // new component before the old one is destroyed.
    std::map<std::uint16_t, juce::Component*> controlsByParameter;
    // Holds one component per source id; for a control row that is the alternative now on show,
    // set again at each switch.
    std::map<juce::String, juce::Component*> componentsBySourceId;
    // Several components can share a ref, so each entry is a list. The weak references turn null
    // by themselves when a rebuilt control is destroyed.
    std::map<juce::String, std::vector<juce::WeakReference<juce::Component>>> componentsBySourceRef;
    std::vector<std::unique_ptr<juce::Component>> ownedComponents;
    std::array<preview::UiModel*, 128> heldKeyModels {};
    std::vector<std::unique_ptr<PianoKey>> keys;
    std::vector<Preview> previews;
    std::array<juce::TextButton, 3> glideBankButtons;
    std::array<juce::Button*, 3> lfoBankButtons {};
    // Oscillator 0..2 whose glide is shown. It has an effect only in per-oscillator mode, where
    // the glide row shows slot glideBank + 1.
    int glideBank = 0;
    bool oneNoteEditAvailable = false;
    juce::Button* oneNoteEditButton = nullptr;
    ui044::EnvelopeGraph envelopeGraph;
    ui044::LfoGraph lfoGraph;
    ui044::OutputScopeView outputScope;
    std::array<Meter, 2> meters;
    Wheel pitchWheel { true };
    Wheel modWheel { false };
    PresetLabel presetLabel;
    juce::TextButton oneNoteHeader;
    DiceButton dice;
    // May stay null, so its users test it first; the same goes for oneNoteEditButton and the
    // entries of lfoBankButtons.
    juce::Button* moodButton = nullptr;
    std::vector<juce::Button*> oneNoteButtons;
    // The three tabs and lfoShapeButton are used without a null test, so they have to be set
    // before the first refresh.
    juce::Button* ampTab = nullptr;
    juce::Button* filterTab = nullptr;
    juce::Button* modTab = nullptr;
    juce::Button* lfoShapeButton = nullptr;
    std::vector<juce::Button*> presetButtons;
    // Menu ticks come from this state, and a menu result checks it again on arrival, since it may
    // have changed while the menu was open.
    ArpeggiatorDisplayState arpeggiator;
    std::map<juce::String, juce::Button*> arpeggiatorControls;
    bool rateGestureOpen = false;
    // View 0..5, used directly as the slot of envelope rows and as an index into the FILTER tab's
    // texts, so its order must match both.
    int envelopeView = 0;
    int lfoBank = 0;
    double sampleRate = 48000.0;

private:
    void buildRow (const geometry::ControlSpec& spec);
    void buildKeys();
    void buildMacroCaptions();
    void buildButtonNode (const geometry::Node& node);
    void addSpecial (const geometry::Node& node);
    void addTabOrPresetButton (const geometry::Node& node);
    void addArpeggiatorControl (const geometry::Node& node);
    void addPreview (const geometry::Node& node, int oscillator);
    void addOneNoteButton (const geometry::Node& node, std::unique_ptr<juce::TextButton> button, const juce::String& word);
    void buildFixedWidgets();
    void connectSurfaces();
    [[nodiscard]] juce::Component* specialSurface (const juce::String& ref);
    [[nodiscard]] std::unique_ptr<juce::Component> makeSlot (const ControlRow& row, std::size_t slot);
    void addControl (ControlRow& row, std::unique_ptr<juce::Component> control);
    void placeMacroCaptions();
    [[nodiscard]] int desiredIndex (const ControlRow& row) const;
    void showAlternative (ControlRow& row, int index);
    void refreshRow (ControlRow& row);
    void refreshKeys();
    void refreshBanks();
    void endSurfaceGestures();
    void endRateDrag();
    void showMenu (MainPage::Menu menu, juce::Component& button);
    [[nodiscard]] MainPage::Menu arpeggiatorMenu (const juce::String& ref);
    [[nodiscard]] MainPage::Menu envelopeViewMenu (bool modulationEnvelopes);
    [[nodiscard]] MainPage::Menu glideMenu (const juce::String& ref);
    void applyGlideChoice (int id, int oscillator);
    void refreshEnvelopeTabs();
    void refreshLfoShapeButton();
    void refreshEnablement();
};
} // namespace tarvelo::ui::r73
