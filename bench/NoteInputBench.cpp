/*
 * Times the note stages one by one, each fed the same kind of generated MIDI block and not the
 * output of another stage. The engine objects and the buffer space are set up before the loops;
 * filling the buffer is part of the timed work. The block number is passed to the filler, so the
 * notes shift from one block to the next.
 */
#include "engine/notes/Arpeggiator.h"
#include "engine/notes/EngineMidi.h"
#include "engine/notes/MidiAppend.h"
#include "engine/notes/MonoNoteInput.h"
#include "engine/notes/PolyNoteInput.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

// The block's note path at 512 samples: engine MIDI, arpeggiator, poly and mono note inputs,
// with a busy block of 64 note and controller messages.
namespace
{
using namespace tarvelo::dsp;

constexpr int kBlock = 512;

// Messages cycle through note on, note off and controller 1, spread over four channels. They sit 8
// samples apart, so the last is at 63 * 8 = 504, inside the 512-sample block. Notes stay within 48
// to 71: in block 0, message 0 strikes note 48 on the first channel and message 1 releases note 55
// on the second.
void fillBusyBlock (juce::MidiBuffer& buffer, int block)
{
    int last = 0;
    for (int i = 0; i < 64; ++i)
    {
        const auto channel = static_cast<std::uint8_t> (i % 4);
        const auto note = static_cast<std::uint8_t> (48 + (i * 7 + block) % 24);
        const std::uint8_t on[] = { static_cast<std::uint8_t> (0x90 | channel), note, 100 };
        const std::uint8_t off[] = { static_cast<std::uint8_t> (0x80 | channel), note, 0 };
        const std::uint8_t wheel[] = { static_cast<std::uint8_t> (0xB0 | channel), 1, static_cast<std::uint8_t> (i) };
        const std::uint8_t* message = (i % 3 == 0) ? on : (i % 3 == 1 ? off : wheel);
        appendMidiMessage (buffer, message, 3, i * 8, last);
    }
}

void BM_EngineMidiBlock (benchmark::State& state)
{
    PerformanceRequests requests;
    EngineMidi midi { requests };
    midi.prepare();
    juce::MidiBuffer host;
    host.ensureSize (65536);
    int block = 0;
    for (auto _ : state)
    {
        fillBusyBlock (host, block++);
        midi.scanMacroControllers (host);
        midi.buildEngineMidi (host);
        midi.beginControllerPass ({});
        midi.applyControllerEvents (kBlock);
        benchmark::DoNotOptimize (midi.controllers().modWheel);
    }
}
BENCHMARK (BM_EngineMidiBlock);

// Input needs prepare, clearEvents, buildEvents and events; the poly and mono inputs run through
// the same loop, so their times compare directly.
template <typename Input>
void BM_NoteInputBlock (benchmark::State& state)
{
    auto input = std::make_unique<Input>();
    input->prepare (48000.0, kBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (65536);
    int block = 0;
    for (auto _ : state)
    {
        fillBusyBlock (midi, block++);
        // Drops the last block's events first, so the list does not carry them into this one.
        input->clearEvents();
        input->buildEvents (kBlock, midi);
        benchmark::DoNotOptimize (input->events().size());
    }
}
BENCHMARK_TEMPLATE (BM_NoteInputBlock, PolyNoteInput);
BENCHMARK_TEMPLATE (BM_NoteInputBlock, MonoNoteInput);

void BM_ArpeggiatorBlock (benchmark::State& state)
{
    auto arp = std::make_unique<Arpeggiator>();
    arp->prepare (48000.0);
    ArpSettings settings;
    settings.enabled = true;
    settings.mode = static_cast<int> (state.range (0));
    settings.rate = 7;
    settings.octaves = 4;
    // The settings are handed over as one encoded word, once, so encoding is not timed.
    arp->setSettingsWord (settings.encode());
    juce::MidiBuffer midi;
    midi.ensureSize (Arpeggiator::kOutputBytes);
    int block = 0;
    for (auto _ : state)
    {
        // The arpeggiator is given this same buffer, so the last block's messages must go first.
        // Clearing keeps the space reserved above.
        midi.clear();
        fillBusyBlock (midi, block++);
        arp->processArpeggiator (midi, kBlock, 180.0, false, true, 8.0f);
        benchmark::DoNotOptimize (midi.data.size());
    }
}
BENCHMARK (BM_ArpeggiatorBlock)->Arg (0)->Arg (4);
} // namespace
