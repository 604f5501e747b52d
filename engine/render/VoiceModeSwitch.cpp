/*
 * Runs a two-phase state machine whose phase changes can fall inside a block. requestMode starts
 * it from idle, renderVoiceModeSwitch cuts the block wherever a phase ends, and switchMidpoint and
 * endVoiceModeSwitch move the phase on. Each phase lasts crossfade samples, counted across blocks
 * by switchPosition. During a switch, mode keeps naming the outgoing engine until the midpoint,
 * and targetMode names the incoming one.
 */
#include "engine/render/VoiceEventLoop.h"

#include <algorithm>

// The switch between the polyphonic and the monophonic engine: the outgoing engine fades out
// while the incoming one records the keys pressed, the voices restart at the midpoint, and the
// incoming engine fades in.
namespace tarvelo::dsp
{
void VoiceEventLoop::requestMode (VoiceMode wanted) noexcept
{
    if (switchPhase == 0)
    {
        if (wanted != mode)
            beginVoiceModeSwitch (wanted);
        return;
    }
    // A running switch is not cut short: the latest request waits for the fade-in to end. Asking
    // for poly during a switch to mono leads straight back to poly afterwards; a request for the
    // mode then in force is dropped.
    requestedMode = wanted;
    pendingRequest = true;
}

void VoiceEventLoop::beginVoiceModeSwitch (VoiceMode target) noexcept
{
    if (target == mode)
        return;
    resetVoiceEventState();
    switchPhase = 1;
    targetMode = requestedMode = target;
    pendingRequest = false;
    switchPosition = 0;
    if (target == VoiceMode::poly)
        polyInput.reset();
    else
        monoInput.reset();
}

void VoiceEventLoop::renderVoiceModeSwitch (int n) noexcept
{
    int done = 0;
    while (done < n)
    {
        // Ends at the block end or the phase end, whichever comes first, so a curve is not read
        // past its crossfade samples. With crossfade 256, a block of 600 that begins a switch
        // renders 256 fading out, 256 fading in and 88 plain.
        const int len = std::min (n - done, crossfade - static_cast<int> (switchPosition));
        if (switchPhase == 1)
        {
            // The target engine only records the keys pressed during the fade-out.
            extractMidiSlice (done, done + len, false);
            if (targetMode == VoiceMode::poly)
            {
                polyInput.clearEvents();
                polyInput.buildEvents (len, slice);
            }
            else
            {
                monoInput.clearEvents();
                monoInput.buildEvents (len, slice);
            }
            // The outgoing voices get no events here, so a key released during the fade-out sounds
            // on under the curve.
            renderVoiceSegmentWithCurve (done, len, fadeOut.data() + switchPosition);
            switchPosition += static_cast<std::uint32_t> (len);
            if (static_cast<int> (switchPosition) >= crossfade)
                switchMidpoint();
            done += len;
        }
        else if (switchPhase == 2)
        {
            extractMidiSlice (done, done + len, false);
            runEvents (done, len, fadeIn.data() + switchPosition);
            switchPosition += static_cast<std::uint32_t> (len);
            done += len;
            if (static_cast<int> (switchPosition) >= crossfade)
                endVoiceModeSwitch();
        }
        else
        {
            // The switch ended inside the block: the rest takes the events at its end too.
            extractMidiSlice (done, n, true);
            runEvents (done, n - done, nullptr);
            // Skips handleEndOfBlockEvents, which would handle the events at n a second time.
            return;
        }
    }
    handleEndOfBlockEvents (n);
}

void VoiceEventLoop::endVoiceModeSwitch() noexcept
{
    switchPhase = 0;
    switchPosition = 0;
    // Comes after switchPhase is cleared, because a new switch sets it to 1 again and the render
    // loop then fades out within the same block.
    if (pendingRequest && requestedMode != mode)
        beginVoiceModeSwitch (requestedMode);
    pendingRequest = false;
}

void VoiceEventLoop::handleEndOfBlockEvents (int n) noexcept
{
    extractMidiSlice (n, n, true);
    eventPosition = n;
    // A fade-out that ended exactly at n has already moved to phase 2, so its events start voices
    // instead of only being recorded.
    const bool recordOnly = switchPhase == 1;
    const VoiceMode input = recordOnly ? targetMode : mode;
    if (input == VoiceMode::poly)
    {
        polyInput.clearEvents();
        polyInput.buildEvents (0, slice);
        if (! recordOnly)
            for (int k = 0; k < polyInput.events().size(); ++k)
            {
                if (polyGlide)
                    chordGlide.assignChordGlide (polyInput.events(), k, chordWindow, voiceView());
                handlePolyEvent (polyInput.events()[k]);
            }
    }
    else
    {
        monoInput.clearEvents();
        monoInput.buildEvents (0, slice);
        if (! recordOnly)
            for (const auto& e : monoInput.events())
                handleMonoEvent (e);
    }
}

void VoiceEventLoop::switchMidpoint() noexcept
{
    for (int v = 0; v < kNumVoices; ++v)
        applyPendingVoicePatch (v);
    resetVoiceEventState();
    for (int v = 0; v < kNumVoices; ++v)
        freeVoice (v);
    gain.reset();
    // Must precede the assignment of mode: afterwards this would reset the input that has just
    // recorded the new notes.
    if (mode == VoiceMode::poly)
        polyInput.reset();
    else
        monoInput.reset();
    mode = targetMode;
    if (mode == VoiceMode::poly)
    {
        polyInput.clearReleasedSlots();
        for (int v = 0; v < kNumVoices; ++v)
        {
            const auto s = polyInput.slot (v);
            // Slot v restarts on voice v, without stealing since all voices were just freed.
            if (s.state == PolySlot::held || s.state == PolySlot::sustained)
                startVoice (v, s.note, s.channel, s.noteId, s.velocity, polyInput.clock(), false);
        }
    }
    else
    {
        monoInput.cancelRelease();
        const auto current = monoInput.currentNote();
        if (current.active)
            startVoice (0, current.note, current.channel, static_cast<std::int32_t> (current.key.order),
                        current.key.velocity, monoInput.clock(), false);
    }
    switchPhase = 2;
    switchPosition = 0;
}
} // namespace tarvelo::dsp
