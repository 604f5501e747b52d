#pragma once

#include "editor/artboard/StandInPage.h"
#include "engine/modulation/EditableShape.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>

// The page types the openers build and wire, one per slot that takes callbacks, each with its
// page's callback members under that page's own names. Until a page exists its type stands in:
// the members are kept, the setters do nothing; a real page derives from its type and calls the
// members. [message]
namespace tarvelo::ui
{
using PageAction = std::function<void (const juce::String& action, juce::Component* source)>;
using ArtworkCodeAction = std::function<void (const juce::String& code)>;
using RackOrderAction = std::function<void (const std::array<std::uint8_t, 5>& order)>;

// A callback for a real page's member that calls the slot's member while it is set.
template <typename Callback>
auto forwardTo (Callback& slotCallback)
{
    return [&slotCallback] (const auto&... arguments)
    {
        if (slotCallback)
            slotCallback (arguments...);
    };
}

// The r73 main page.
class ProductionMainStandIn : public StandInPage
{
public:
    std::function<void (float value)> onPitchWheel, onModWheel;
    std::function<void (const juce::String& key, int value)> onArpeggiatorChange;
    std::function<void (float hz)> onArpeggiatorRate;
    std::function<void (bool begin)> onArpeggiatorRateGesture;
    ArtworkCodeAction onArtworkAction;
    PageAction onOneNoteAction, onPresetAction;
    std::function<void (int bank)> onLfoBankChanged;
    std::function<void (int view)> onEnvelopeViewChanged;
    std::function<bool()> canEditLfoShape;
    std::function<void (int lfo, const dsp::mod::EditableShape& shape)> onLfoShapeEdited;
    std::function<void (int lfo, juce::Component* source)> onLfoShapeMenu;

    virtual void setOneNoteEditAvailable (bool) {}
};

// The r73 effects page.
class ProductionEffectsStandIn : public StandInPage
{
public:
    std::function<void (float value)> onPitchWheel, onModWheel;
    RackOrderAction onRackOrderChanged;
    ArtworkCodeAction onArtworkAction;
    PageAction onOneNoteAction, onPresetAction;

    virtual void setMenuLayer (juce::Component*) {}
    virtual void setOneNoteEditAvailable (bool) {}
};

// The r34 main page.
class ClassicMainStandIn : public StandInPage
{
public:
    PageAction onOneNoteAction, onPresetAction;
    ArtworkCodeAction onNavigate;
    std::function<void (int bank)> onLfoBankChanged;
    std::function<bool()> onLfoShapeEditRequest;
    std::function<void (int lfo, const dsp::mod::EditableShape& shape)> onLfoShapeEdited;
    std::function<void (int lfo, juce::Component* anchor)> onLfoPresetMenu;
};

// The r30 effects page.
class ClassicEffectsStandIn : public StandInPage
{
public:
    RackOrderAction onRackOrderChanged;
    ArtworkCodeAction onNavigate;
};

// The modulation matrix page.
class MatrixStandIn : public StandInPage
{
public:
    std::function<void()> onClose, onEditUtilityEnvelope;
    std::function<void (int source)> onSelectedSourceChanged;

    // Scrolls to and highlights the row; -1 for none.
    virtual void focusRow (int row)
    {
        focusedRow = row;
        ++rowFocuses;
    }
    [[nodiscard]] int getFocusedRow() const noexcept { return focusedRow; }
    [[nodiscard]] int focusCount() const noexcept { return rowFocuses; }

private:
    int focusedRow = -1;
    int rowFocuses = 0;
};
} // namespace tarvelo::ui
