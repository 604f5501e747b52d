/*
 * Merges one block of host MIDI with the editor's pending requests into a single engine buffer,
 * then replays that buffer's controllers into shared state as the block advances. buildEngineMidi
 * empties the host buffer, so scanMacroControllers has to run before it. beginControllerPass then
 * rewinds both read cursors, and applyControllerEvents moves them forward as the caller names
 * later sample positions. Wheel, all-sound-off and learn requests are taken by exchange, so one
 * request acts once.
 */
#include "engine/notes/EngineMidi.h"

#include "engine/notes/MidiAppend.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace tarvelo::dsp
{
namespace
{
constexpr std::uint8_t kControllerAllSoundOff = 120;

float readParameter (const std::atomic<float>* parameter, float fallback) noexcept
{
    if (parameter == nullptr)
        return fallback;
    const float value = parameter->load (std::memory_order_relaxed);
    return std::isfinite (value) ? value : fallback;
}

// -1..1 from a 14-bit value: 0 gives -1, 8192 the centre, 16383 gives +1.
float bendFrom14Bit (int value) noexcept
{
    // The halves need different divisors because 8192 is not the exact middle of 0..16383: 16383
    // gives 8191 / 8191 = 1 and 0 gives -8192 / 8192 = -1.
    const int centred = value - 8192;
    return centred >= 0 ? static_cast<float> (centred) / 8191.0f : static_cast<float> (centred) / 8192.0f;
}

// Bytes taken from a host message of this status: 3, 2 for channel pressure, 0 when dropped.
int channelMessageLength (std::uint8_t status) noexcept
{
    // Program change (0xC0..0xCF), system messages (0xF0 and up) and stray data bytes reach the
    // final 0 and are dropped.
    if ((status >= 0x80 && status <= 0xBF) || (status >= 0xE0 && status <= 0xEF))
        return 3;
    if (status >= 0xD0 && status <= 0xDF)
        return 2;
    return 0;
}
} // namespace

bool EngineMidi::prepare()
{
    try
    {
        engineMidi.ensureSize (kReservedBytes);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    // Clearing keeps the reserved storage. A built block needs at most (4096 + 195 + 16) records *
    // 9 = 38763 bytes, so building it stays within the reserve.
    engineMidi.clear();
    return true;
}

void EngineMidi::reset (float modWheel0to1) noexcept
{
    state.reset (modWheel0to1);
    requests.pendingPitchWheel.store (PerformanceRequests::kNoValue);
    requests.pendingModWheel.store (PerformanceRequests::kNoValue);
    requests.keyboard.dropPending();
    requests.allSoundOffRequest.store (0);
    engineMidi.clear();
    onScreenHeld.fill (0);
    bendQueue = {};
    bendReadIndex = 0;
    readOffset = 0;
}

int EngineMidi::macroController (int macro) const noexcept
{
    // A learned value of -1 or more overrides the parameter, and -1 matches no controller, so it
    // leaves the macro unassigned. Lower values fall through to the parameter, rounded to the
    // nearest integer.
    const int learned = requests.pendingMacroAssignments[static_cast<std::size_t> (macro)].load();
    if (learned >= -1)
        return learned;
    return static_cast<int> (std::lroundf (readParameter (params.macroMidiCc[static_cast<std::size_t> (macro)], -1.0f)));
}

void EngineMidi::scanMacroControllers (const juce::MidiBuffer& hostMidi) noexcept
{
    for (const auto metadata : hostMidi)
    {
        const std::uint8_t* bytes = metadata.data;
        // Controllers 120..127 are channel mode messages, so neither learn nor the macros may
        // react to them.
        if (metadata.numBytes != 3 || (bytes[0] & 0xF0) != 0xB0 || bytes[1] >= 120)
            continue;
        const int controller = bytes[1];
        // The exchange disarms learn at the first eligible controller, so a second one in the
        // block cannot overwrite the assignment. Storing it before the macro loop lets the same
        // message also set the macro's value.
        const int learnSlot = requests.midiLearnSlot.exchange (-1);
        if (learnSlot >= 0 && learnSlot < PerformanceRequests::kNumMacros)
            requests.pendingMacroAssignments[static_cast<std::size_t> (learnSlot)].store (controller);
        for (int m = 0; m < PerformanceRequests::kNumMacros; ++m)
            if (macroController (m) == controller)
                requests.pendingMacroValues[static_cast<std::size_t> (m)].store (bytes[2] & 0x7F);
    }
}

void EngineMidi::buildEngineMidi (juce::MidiBuffer& hostMidi) noexcept
{
    engineMidi.clear();
    // Valid for one block: host bends, the on-screen wheel and beginControllerPass can each set it
    // again, so that pass must follow this method.
    state.pitchBendSeen = false;

    int taken = 0;
    int insertOffset = 0;
    std::uint32_t channelsToSilence = 0;
    for (const auto metadata : hostMidi)
    {
        const std::uint8_t* bytes = metadata.data;
        const int length = metadata.numBytes > 0 ? channelMessageLength (bytes[0]) : 0;
        if (length == 0 || metadata.numBytes < length)
            continue;
        // Only messages that passed the filter count towards the cap. Losing a note-ending message
        // beyond it would leave a note hanging, so its channel is remembered and silenced at the
        // end.
        if (taken >= kMaxHostMessages)
        {
            if (isNoteEndingMessage (bytes, length))
                channelsToSilence |= 1u << (bytes[0] & 0x0F);
            continue;
        }
        ++taken;
        appendMidiBytes (engineMidi, bytes, length, metadata.samplePosition);
        if ((bytes[0] & 0xF0) == 0xE0)
            state.pitchBendSeen = true;
        // Ends up just past the last host record at sample 0 or earlier. With two 3-byte messages
        // at 0 and one at 10 it is 18, so the on-screen records go between them and the buffer
        // stays sorted.
        if (metadata.samplePosition <= 0)
            insertOffset = engineMidi.data.size();
    }
    hostMidi.clear();

    std::uint8_t area[kLocalAreaBytes];
    const int used = addOnScreenMessages (area);
    if (used > 0)
        engineMidi.data.insertArray (insertOffset, area, used);

    for (int channel = 0; channel < 16; ++channel)
        if ((channelsToSilence & (1u << channel)) != 0)
        {
            // The largest int32 position keeps these records sorted behind everything else in the
            // buffer.
            const std::uint8_t message[] = { static_cast<std::uint8_t> (0xB0 | channel), kControllerAllSoundOff, 0 };
            appendMidiBytes (engineMidi, message, 3, kEndOfBlock);
        }
}

int EngineMidi::addOnScreenMessages (std::uint8_t* area) noexcept
{
    constexpr std::uint8_t channelBits = kKeyboardChannel - 1;
    int used = 0;
    const auto add = [&area, &used] (std::uint8_t status, int data1, int data2) {
        const std::uint8_t message[] = { status, static_cast<std::uint8_t> (data1), static_cast<std::uint8_t> (data2) };
        used += writeMidiRecord (area + used, message, 3, 0);
    };

    // A release dropped by a full ring would hang its note: release every on-screen key then.
    const bool releaseDropped = requests.keyboard.takeOverflow();
    // The overflow flag was taken first, so presses queued ahead of the lost release are marked
    // held by the time the release loop runs. Velocity is at least 1 because a note-on with 0
    // means note-off.
    requests.keyboard.drain ([&] (const KeyboardRing::Entry& entry) {
        const int note = std::min<int> (entry.note, 127);
        if (entry.isNoteOn != 0)
            add (0x90 | channelBits, note, std::clamp<int> (entry.velocity, 1, 127));
        else
            add (0x80 | channelBits, note, 0);
        setOnScreenKey (note, entry.isNoteOn != 0);
    });
    if (releaseDropped)
    {
        for (int note = 0; note < 128; ++note)
            if (isOnScreenKeyHeld (note))
                add (0x80 | channelBits, note, 0);
        onScreenHeld.fill (0);
    }

    if (requests.allSoundOffRequest.exchange (0) != 0)
        add (0xB0 | channelBits, kControllerAllSoundOff, 0);
    const int pitchWheel = requests.pendingPitchWheel.exchange (PerformanceRequests::kNoValue);
    if (pitchWheel >= 0)
    {
        const int value = std::min (pitchWheel, 16383);
        // Low seven bits first: 10000 becomes 16 and 78, which applyControllerMessage joins again
        // as 78 * 128 + 16.
        add (0xE0 | channelBits, value & 0x7F, (value >> 7) & 0x7F);
        state.pitchBendSeen = true;
    }
    const int modWheel = requests.pendingModWheel.exchange (PerformanceRequests::kNoValue);
    if (modWheel >= 0)
        add (0xB0 | channelBits, 1, std::min (modWheel, 127));
    return used;
}

void EngineMidi::setOnScreenKey (int note, bool held) noexcept
{
    // Note 70 is bit 6 of the second word.
    const std::uint64_t bit = std::uint64_t { 1 } << (note % 64);
    auto& word = onScreenHeld[static_cast<std::size_t> (note / 64)];
    word = held ? (word | bit) : (word & ~bit);
}

bool EngineMidi::isOnScreenKeyHeld (int note) const noexcept
{
    if (note < 0 || note > 127)
        return false;
    return (onScreenHeld[static_cast<std::size_t> (note / 64)] >> (note % 64) & 1u) != 0;
}

void EngineMidi::beginControllerPass (LayerBendQueue layerBends) noexcept
{
    // A null entry pointer becomes an empty queue, whatever its count, so the read loop cannot
    // dereference it.
    bendQueue = layerBends.entries != nullptr ? layerBends : LayerBendQueue {};
    bendReadIndex = 0;
    readOffset = 0;
    if (bendQueue.count > 0)
        state.pitchBendSeen = true;
}

void EngineMidi::applyControllerEvents (int upToSample) noexcept
{
    while (bendReadIndex < bendQueue.count && bendQueue.entries[bendReadIndex].samplePosition <= upToSample)
    {
        const LayerBend& bend = bendQueue.entries[bendReadIndex++];
        // Layer bends span a fixed two semitones each way and ignore the bend range parameters.
        // Entries for other channels are consumed without effect.
        if (bend.channel >= 1 && bend.channel <= 3)
            state.layerBends[static_cast<std::size_t> (bend.channel - 1)] = 2.0f * bendFrom14Bit (bend.value);
    }

    const int end = engineMidi.data.size();
    while (readOffset < end)
    {
        const MidiRecord record = readMidiRecord (engineMidi, readOffset);
        // The cursor stays on this record, so the next call with a later position picks it up.
        if (record.samplePosition > upToSample)
            break;
        readOffset = nextMidiRecordOffset (record, readOffset);
        if (record.size >= 2 && record.samplePosition >= 0)
            applyControllerMessage (record.bytes, record.size);
    }
}

void EngineMidi::applyControllerMessage (const std::uint8_t* bytes, int size) noexcept
{
    const int kind = bytes[0] & 0xF0;
    const std::size_t channel = bytes[0] & 0x0F;
    const int data1 = bytes[1] & 0x7F;
    // Channel pressure has a single data byte, so it is handled before the three-byte check.
    if (kind == 0xD0)
    {
        state.channelPressure[channel] = static_cast<std::uint8_t> (data1);
        return;
    }
    if (size < 3)
        return;
    const int data2 = bytes[2] & 0x7F;
    if (kind == 0xA0)
    {
        state.aftertouchSeen[channel] = 1;
        state.polyAftertouch[channel][static_cast<std::size_t> (data1)] = static_cast<std::uint8_t> (data2);
    }
    else if (kind == 0xB0 && data1 == 1)
    {
        state.modWheel = state.modWheelAtReset = static_cast<float> (data2) * (1.0f / 127.0f);
    }
    else if (kind == 0xE0)
    {
        state.pitchBend = bendFrom14Bit (data2 * 128 + data1);
        // Must follow the store to pitchBend, which it reads.
        updatePitchBend();
        state.pitchBendNormalised = state.pitchBend * 0.5f + 0.5f;
    }
}

float EngineMidi::updatePitchBend() noexcept
{
    const float bend = state.pitchBend;
    // The range is read on each call, so a changed parameter can act on a wheel that is not
    // moving. A bend of -0.5 with a down range of 12 gives -6 semitones.
    const float range = readParameter (bend < 0.0f ? params.pitchBendRangeDown : params.pitchBendRangeUp, 2.0f);
    state.pitchBendSemitones = std::clamp (range, 0.0f, 24.0f) * bend;
    return state.pitchBendSemitones;
}
} // namespace tarvelo::dsp
