/*
 * Holds the page's components, the lookup maps to them and the little view state that decides what
 * is shown. The build and add methods turn rows of the design tables into components, keep them in
 * owning containers and leave plain pointers in the named fields and maps. After that, refresh
 * carries model values and callback availability into the components, while user actions go out
 * through the page's callbacks. envelopeView and lfoBank are the shared state: they pick the
 * visible variant of a node, and lfoBank also labels outgoing LFO edits.
 */
#pragma once

#include "editor/artboard/PianoKey.h"
#include "editor/controls/EditorTabs.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/envelope/EnvelopeGraph.h"
#include "editor/lfo/LfoGraph.h"
#include "editor/looks/FallbackLook.h"
#include "editor/preview/OscillatorPreview.h"
#include "editor/scope/OutputScopeView.h"
#include "pages/r34/MainPage.h"
#include "pages/r34/MainPageGeometry.h"
#include "pages/r34/MainPageWidgets.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace tarvelo::ui::r34
{
class MainPage::Impl
{
public:
    // A control node's controls, one per variant in table order, exactly one of them visible.
    struct NodeControls
    {
        // Not owned. variantOf and showVariant dereference it without a check, so it must be set
        // before the first refresh.
        const r35::geometry::ControlNode* node = nullptr;
        // Slot i belongs to node->controls[i]; showVariant relies on this match when it rebuilds a
        // selector.
        std::vector<std::unique_ptr<juce::Component>> controls;
        int active = -1; // -1 before the first refresh
    };

    // An oscillator preview and the design rectangle it is put back on after each refresh.
    struct Preview
    {
        juce::Rectangle<int> area;
        std::unique_ptr<ui044::OscillatorPreview> preview;
    };

    struct DecodedImage
    {
        juce::Rectangle<int> area;
        juce::Image image;
    };

    Impl (MainPage& page, ControlEnvironment& environment);

    [[nodiscard]] juce::LookAndFeel& lookAndFeel();

    void refresh();
    void endGestures();
    void releaseHeldButtons();
    void setEnvelopeView (int view);
    void paint (juce::Graphics& g) const;

    // Declared first, so it is destroyed last: tabEnvironment can point at a look obtained from
    // it, and the components below may still use that look while they are destroyed.
    FallbackLook fallback;
    // This and environment are kept as references, so both objects must outlive the Impl.
    MainPage& page;
    ControlEnvironment& environment;
    // The editor's environment with the page look, for the LFO bank tabs.
    ControlEnvironment tabEnvironment;
    ui044::EnvelopeGraph envelopeGraph;
    ui044::LfoGraph lfoGraph;
    ui044::OutputScopeView outputScope;
    std::array<Meter, 2> meters;
    Wheel pitchWheel { true };
    Wheel modWheel { false };
    juce::Label presetLabel;
    juce::TextButton oneNoteButton;
    DiceButton dice;
    // The pointers from here to keyButton are not owning; their objects live in owned. Each stays
    // null until its design row is added, hence the null checks where they are used.
    ParameterRotary* ageKnob = nullptr;
    ui044::EditorTabs* lfoTabs = nullptr;
    juce::TextButton* ampButton = nullptr;
    juce::TextButton* filterButton = nullptr;
    juce::TextButton* modButton = nullptr;
    juce::TextButton* lfoShapeButton = nullptr;
    juce::TextButton* moodButton = nullptr;
    juce::TextButton* keyButton = nullptr;
    // The mood, key and export buttons, enabled as a group. oneNoteButton and dice are separate
    // members and are enabled on their own.
    std::vector<juce::Button*> oneNoteButtons;
    std::vector<juce::Button*> presetButtons;
    std::vector<Preview> previews;
    std::vector<NodeControls> nodes;
    // Plain pointers. When showVariant destroys a selector and makes a new one, it must replace
    // the entry here in the same call.
    std::map<std::uint16_t, juce::Component*> byControl;
    // For a control node the entry moves to the active variant at each switch; a special surface
    // keeps its first entry.
    std::map<juce::String, juce::Component*> bySourceId;
    std::vector<std::unique_ptr<juce::Component>> owned;
    std::array<preview::UiModel*, 128> keyModels {};
    std::vector<std::unique_ptr<PianoKey>> keys;
    std::vector<DecodedImage> images;
    // 0 is the amp view, 1, 2 and 4 are the filter views, 3 and 5 the modulation views.
    int envelopeView = 0;
    int lfoBank = 0;
    // setSampleRate replaces it with positive, finite rates and ignores others.
    double sampleRate = 48000.0;

private:
    void addSpecial (const r35::geometry::Node& node);
    [[nodiscard]] juce::Component* fixedSurface (const juce::String& ref);
    void mountSpecial (juce::Component& component, const r35::geometry::Node& node);
    void addPreview (const r35::geometry::Node& node, int oscillator);
    void addAgeKnob (const r35::geometry::Node& node);
    void addOneNoteMenu (const r35::geometry::Node& node, const juce::String& text, const juce::String& action);
    void addLfoTabs (const r35::geometry::Node& node);
    void addNodeButton (const r35::geometry::Node& node);
    void placePresetLabel (const r35::geometry::Node& node);
    void buildOneNoteStrip();
    void connectSurfaces();
    void selectLfoBank (int bank);
    void envelopeMenu (juce::Component* anchor, bool modulationFamily);
    void refreshAgeKnob();
    void refreshPreviews();
    void refreshSurfaces();
    [[nodiscard]] juce::String lfoShapeText() const;

    void buildNode (const r35::geometry::ControlNode& node);
    void buildNavigation (const r35::geometry::Node& node);
    void buildKey (const r35::geometry::KeyNode& key);
    void decodeImages();
    [[nodiscard]] std::unique_ptr<juce::Component> makeControl (const r35::geometry::ControlNode& node,
                                                                std::uint16_t control);
    void mount (juce::Component& component, const char* sourceId, const char* sourceRef, juce::Rectangle<int> area,
                bool visible);
    [[nodiscard]] std::unique_ptr<juce::TextButton> makeButton (const r35::geometry::Node& node,
                                                                const juce::String& text);
    void keyNote (std::uint8_t note, bool down);

    // lfoN.sync of bank 0..2, and whether a control index is one of them.
    [[nodiscard]] static std::uint16_t lfoSyncControl (int bank);
    [[nodiscard]] static bool isLfoSyncControl (std::uint16_t control);
    [[nodiscard]] int variantOf (const r35::geometry::ControlNode& node) const;
    void showVariant (NodeControls& entry, int variant);
    void refreshNode (NodeControls& entry);
    void refreshKeys();
};
} // namespace tarvelo::ui::r34
