#pragma once

#include "editor/artboard/PianoKey.h"
#include "editor/controls/MacroSourceCaption.h"
#include "editor/looks/FallbackLook.h"
#include "pages/r73/MainPage.h"
#include "pages/r73/MainPageGeometry.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace tarvelo::ui::r73
{
class MainPage::Impl
{
public:
    struct ControlRow
    {
        const geometry::ControlSpec* spec = nullptr;
        std::vector<std::unique_ptr<juce::Component>> controls;
        int activeIndex = -1;
    };

    Impl (MainPage& page, ControlEnvironment& environment);

    [[nodiscard]] juce::LookAndFeel& lookAndFeel();

    void bindSource (juce::Component& component, const juce::String& sourceId, const juce::String& sourceRef,
                     const geometry::Bounds& bounds);
    void configureSourceDrop (juce::Component& component, const geometry::ControlSpec& spec);

    void refresh();
    void endGestures();
    void releaseHeldButtons();
    void keyNote (std::uint8_t note, bool down);

    [[nodiscard]] juce::Component* findComponentBySourceId (const juce::String& sourceId) const;
    [[nodiscard]] juce::Component* findVisibleComponentByRef (const juce::String& sourceRef) const;

    FallbackLook fallback;
    MainPage& owner;
    ControlEnvironment& environment;
    std::vector<ControlRow> rows;
    std::array<std::unique_ptr<ui044::MacroSourceCaption>, 4> macroCaptions;
    std::map<std::uint16_t, juce::Component*> controlsByParameter;
    std::map<juce::String, juce::Component*> componentsBySourceId;
    std::map<juce::String, std::vector<juce::WeakReference<juce::Component>>> componentsBySourceRef;
    std::vector<std::unique_ptr<juce::Component>> ownedComponents;
    std::array<preview::UiModel*, 128> heldKeyModels {};
    std::vector<std::unique_ptr<PianoKey>> keys;
    int glideBank = 0;
    int envelopeView = 0;
    int lfoBank = 0;
    double sampleRate = 48000.0;

private:
    void buildRow (const geometry::ControlSpec& spec);
    void buildKeys();
    void buildMacroCaptions();
    [[nodiscard]] std::unique_ptr<juce::Component> makeSlot (const ControlRow& row, std::size_t slot);
    void addControl (ControlRow& row, std::unique_ptr<juce::Component> control);
    void placeMacroCaptions();
    [[nodiscard]] int desiredIndex (const ControlRow& row) const;
    void showAlternative (ControlRow& row, int index);
    void refreshRow (ControlRow& row);
    void refreshKeys();
};
} // namespace tarvelo::ui::r73
