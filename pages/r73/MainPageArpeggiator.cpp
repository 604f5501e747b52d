/*
 * Writes the pushed arpeggiator state into the panel's buttons and reports the start and end of a
 * free-rate drag. refreshArpeggiatorPanel only reads the stored state, while the gesture methods
 * share one flag that pairs each begin with a single end.
 */
#include "pages/r73/ArpRateButton.h"
#include "pages/r73/MainPageImpl.h"

// The arpeggiator panel kept in step with the pushed state, and the free-rate gesture. [message]
namespace tarvelo::ui::r73
{
namespace
{

void showRate (juce::Button& button, const ArpeggiatorDisplayState& state)
{
    if (state.sync)
    {
        button.setButtonText (arpDivisionText (state.rateIndex));
        button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        return;
    }
    button.setButtonText (arpFreeRateText (state.rateHz));
    button.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    // While One Note is on, the tooltip set by the caller has to stay, as it tells how to get the
    // panel back.
    if (! state.oneNoteOn)
        button.setTooltip ("Drag up/down to adjust Hz; Shift for fine adjustment. Click for tempo sync.");
}
} // namespace

void MainPage::Impl::refreshArpeggiatorPanel()
{
    const auto& state = arpeggiator;
    // Without a listener for changes every button is disabled, the on button included.
    const auto reporting = (bool) owner.onArpeggiatorChange;
    for (auto& [ref, button] : arpeggiatorControls)
    {
        const auto isOn = ref == kArpOnRef;
        button->setEnabled (reporting && (! state.oneNoteOn || isOn));
        if (state.oneNoteOn)
            button->setTooltip (isOn ? "Enable arpeggiator and turn off One Note Engine"
                                     : "Enable the arpeggiator to edit its settings");
        else
            button->setTooltip ("Arpeggiator");

        if (isOn)
        {
            // With One Note on, the button reads OFF even if state.enabled is true, so a click on
            // it means switching the arpeggiator on.
            const auto running = state.enabled && ! state.oneNoteOn;
            button->setButtonText (running ? "ON" : "OFF");
            // No notification is sent, so a pushed state does not come back as a user's change.
            button->setToggleState (running, juce::dontSendNotification);
        }
        else if (ref == kArpLatchRef)
            button->setToggleState (state.latch, juce::dontSendNotification);
        else if (ref == kArpModeRef)
            button->setButtonText (arpModeText (state.mode));
        else if (ref == kArpRateRef)
            showRate (*button, state);
        else if (ref == kArpOctavesRef)
            button->setButtonText ("OCT " + juce::String (state.octaves));
    }
}

void MainPage::Impl::openRateGesture()
{
    if (rateGestureOpen)
        return;
    // The flag changes before the callback, so a nested call returns at once.
    rateGestureOpen = true;
    if (owner.onArpeggiatorRateGesture)
        owner.onArpeggiatorRateGesture (true);
}

void MainPage::Impl::closeRateGesture()
{
    if (! rateGestureOpen)
        return;
    rateGestureOpen = false;
    if (owner.onArpeggiatorRateGesture)
        owner.onArpeggiatorRateGesture (false);
}

void MainPage::Impl::endRateDrag()
{
    for (auto& entry : arpeggiatorControls)
        if (auto* rate = dynamic_cast<ArpRateButton*> (entry.second); rate != nullptr && rate->isArmed())
        {
            rate->disarm();
            closeRateGesture();
        }
    // Also ends a gesture left open with no armed button; after a close in the loop the flag makes
    // this a no-op.
    closeRateGesture();
}
} // namespace tarvelo::ui::r73
