// quorvane-render: plays a MIDI file (or a built-in phrase) through the built VST3 module and
// writes a 32-bit float WAV; prints the module's name, parameters and buses, then peak, RMS and
// the processing time per second of audio.
#include "RenderSession.h"

#include <algorithm>
#include <iostream>

namespace
{
// Eight bars of four beats at half a second each make 16 s. This is the length of the held key, so
// --seconds does not change it.
constexpr double kOneNoteSeconds = 16.0; // eight bars at 120 BPM
constexpr std::uint64_t kOneNoteSeed = 1;

// The defaults here are what a run uses when an option is absent. An empty string or a zero chord
// means "not asked for", which run() tests to choose the state and the music.
struct Options
{
    juce::String plugin;
    juce::String midi;
    juce::String state;
    bool oneNote = false;
    int chord = 0;
    juce::StringArray settings; // "name=value", value as the parameter shows it
    juce::String out = "quorvane-render.wav";
    juce::String blockTimes; // optional text file: one line per block, start (s) and CPU (ms)
    tarvelo::tools::RenderSettings render;
};

void printUsage()
{
    std::cout << "usage: quorvane-render [--plugin QUORVANE.vst3] [--midi file.mid | --chord notes] [--out file.wav]\n"
                 "                       [--rate Hz] [--block samples] [--seconds s] [--state file | --onenote]\n"
                 "                       [--set name=value ...] [--block-times file.txt]\n"
                 "  --chord n: n notes struck at 0 and held for --seconds (default 10)\n"
                 "  --state file: a saved plug-in state, restored before playing\n"
                 "  --onenote: a state with One Note on; one key held for eight bars at 120 BPM\n"
                 "  --set: a parameter, by ID or name, to a value as it shows it, after any state\n"
                 "  --block-times: writes each block's start (s) and processing time (ms), one per line\n";
}

// Fills options from left to right, so a repeated option keeps its last value, except --set, which
// collects. On false, options may be partly filled and must not be used. Text that is not a number
// reads as 0: for --rate and --block the final check then refuses it, while --chord 0 means no
// chord.
bool parse (int argc, char** argv, Options& options)
{
#ifdef QUORVANE_VST3_BUNDLE
    // The build may supply a default module path. It is set before the loop so that --plugin can
    // replace it; without either, the final check fails.
    options.plugin = QUORVANE_VST3_BUNDLE;
#endif
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--onenote")
        {
            options.oneNote = true;
            continue;
        }
        // Every option except --onenote takes a value, so a last argument without one is refused
        // here, before its name is looked at.
        const bool hasValue = i + 1 < argc;
        if (! hasValue)
            return false;
        const juce::String value (argv[++i]);
        if (arg == "--plugin")       options.plugin = value;
        else if (arg == "--midi")    options.midi = value;
        else if (arg == "--chord")   options.chord = value.getIntValue();
        else if (arg == "--state")   options.state = value;
        else if (arg == "--out")     options.out = value;
        else if (arg == "--rate")    options.render.sampleRate = value.getDoubleValue();
        else if (arg == "--block")   options.render.blockSize = value.getIntValue();
        else if (arg == "--seconds") options.render.seconds = value.getDoubleValue();
        else if (arg == "--block-times") options.blockTimes = value;
        else if (arg == "--set" && value.containsChar ('=')) options.settings.add (value);
        else return false;
    }
    // --onenote and --state both supply the state to restore, so they exclude each other. run()
    // relies on this when it tests only one of them.
    return options.plugin.isNotEmpty() && options.render.sampleRate >= 8000.0
        && options.render.blockSize > 0 && ! (options.oneNote && options.state.isNotEmpty());
}

juce::String describeBus (const juce::AudioProcessor& p, bool input)
{
    const auto count = p.getBusCount (input);
    if (count == 0)
        return "none";
    juce::StringArray buses;
    for (int b = 0; b < count; ++b)
        if (auto* bus = p.getBus (input, b))
            buses.add (bus->getName() + " (" + bus->getCurrentLayout().getDescription() + ")");
    return buses.joinIntoString (", ");
}

// Matches the whole name or ID, case included, and returns the first hit in the plug-in's
// parameter order. Only hosted parameters carry an ID, hence the cast; others can be found by name
// alone. Null when nothing matches.
juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& p, const juce::String& name)
{
    for (auto* parameter : p.getParameters())
    {
        const auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        if (parameter->getName (128) == name || (hosted != nullptr && hosted->getParameterID() == name))
            return parameter;
    }
    return nullptr;
}

// Applies the settings in command-line order, so the later of two for one parameter wins. It stops
// at the first unknown name, with the earlier ones already applied; run() then gives up without
// rendering.
bool applySettings (juce::AudioProcessor& p, const juce::StringArray& settings)
{
    for (const auto& setting : settings)
    {
        // Splits at the first equals sign only, so "Mode=a=b" sets Mode to "a=b". parse() has made
        // sure there is one.
        auto* parameter = findParameter (p, setting.upToFirstOccurrenceOf ("=", false, false));
        if (parameter == nullptr)
        {
            std::cerr << "No parameter for " << setting << "\n";
            return false;
        }
        const auto text = setting.fromFirstOccurrenceOf ("=", false, false);
        // The parameter itself turns the shown text into its normalised value. The line printed
        // next reads the value back, so it tells what the parameter took and not what was typed.
        parameter->setValueNotifyingHost (parameter->getValueForText (text));
        std::cout << "set:        " << parameter->getName (128) << " = " << parameter->getCurrentValueAsText() << "\n";
    }
    return true;
}

// A block's start follows from its index: block 3 at 256 samples and 48000 Hz starts at 768 /
// 48000 = 0.016000 s. Converting b to double first keeps the division from being a whole-number
// one.
bool writeBlockTimes (const juce::File& file, const tarvelo::tools::RenderResult& result, const Options& options)
{
    juce::String text;
    for (size_t b = 0; b < result.blockSeconds.size(); ++b)
        text << juce::String (double (b) * options.render.blockSize / options.render.sampleRate, 6) << " "
             << juce::String (result.blockSeconds[b] * 1000.0, 6) << "\n";
    return file.replaceWithText (text);
}

// Returns the exit code: 0 when all is written, 1 on the first failure, which is told on stderr.
// Needs JUCE initialised for as long as it runs, since it creates and destroys a hosted instance.
int run (const Options& options)
{
    juce::String error;
    auto instance = tarvelo::tools::loadModule (options.plugin, options.render.sampleRate,
                                                options.render.blockSize, error);
    if (instance == nullptr)
    {
        std::cerr << "Could not load " << options.plugin << ": " << error << "\n";
        return 1;
    }
    std::cout << "module:     " << instance->getName() << " (" << options.plugin << ")\n"
              << "parameters: " << instance->getParameters().size() << " (host view)\n"
              << "inputs:     " << describeBus (*instance, true) << "\n"
              << "outputs:    " << describeBus (*instance, false) << "\n";
    juce::MemoryBlock state;
    if (options.oneNote)
        state = tarvelo::tools::oneNoteState (kOneNoteSeed);
    else if (options.state.isNotEmpty()
             && ! juce::File::getCurrentWorkingDirectory().getChildFile (options.state).loadFileAsData (state))
    {
        std::cerr << "Could not read the state file " << options.state << "\n";
        return 1;
    }
    if (state.getSize() > 0)
    {
        // Wrapping here lets the file hold either a hosting state or the plug-in's own.
        const auto hosted = tarvelo::tools::asHostState (state);
        instance->setStateInformation (hosted.getData(), int (hosted.getSize()));
    }
    // Must come after the state restore, which could otherwise overwrite these values.
    if (! applySettings (*instance, options.settings))
        return 1;

    juce::MidiMessageSequence midi;
    // A copy, because a chord may fill in the length. Only seconds can differ from options.render,
    // so the rate and block size may be read from either below.
    auto settings = options.render;
    // The first source asked for wins: the One Note key, then --chord, then --midi, then the
    // built-in phrase.
    if (options.oneNote)
        midi = tarvelo::tools::heldChord (1, kOneNoteSeconds);
    else if (options.chord > 0)
    {
        // The hold and the render get the same length, so the output ends when the keys do, with
        // no extra two seconds.
        settings.seconds = settings.seconds > 0.0 ? settings.seconds : 10.0;
        midi = tarvelo::tools::heldChord (options.chord, settings.seconds);
    }
    else if (options.midi.isEmpty())
        midi = tarvelo::tools::testPhrase();
    else if (! tarvelo::tools::readMidiFile (juce::File::getCurrentWorkingDirectory().getChildFile (options.midi), midi))
    {
        std::cerr << "Could not read the MIDI file " << options.midi << "\n";
        return 1;
    }

    const auto result = tarvelo::tools::render (*instance, midi, settings);
    // The result holds its own audio and figures, so the plug-in can go before the files are
    // written.
    instance.reset();

    const auto outFile = juce::File::getCurrentWorkingDirectory().getChildFile (options.out);
    if (! tarvelo::tools::writeWav (outFile, result.audio, options.render.sampleRate))
    {
        std::cerr << "Could not write " << outFile.getFullPathName() << "\n";
        return 1;
    }
    if (options.blockTimes.isNotEmpty()
        && ! writeBlockTimes (juce::File::getCurrentWorkingDirectory().getChildFile (options.blockTimes), result, options))
    {
        std::cerr << "Could not write " << options.blockTimes << "\n";
        return 1;
    }
    // Silence shows as -200 dBFS instead of minus infinity, and the 1e-12 floor keeps the ratios
    // from dividing by zero. A CPU figure of 0.05 prints as 5 % of one core and 50 ms per second
    // of audio.
    std::cout << "rendered:   " << result.audio.getNumSamples() / options.render.sampleRate << " s at "
              << options.render.sampleRate << " Hz, blocks of " << options.render.blockSize << "\n"
              << "peak:       " << juce::Decibels::gainToDecibels (result.peak, -200.0f) << " dBFS ("
              << result.peak << ")\n"
              << "rms:        " << juce::Decibels::gainToDecibels (result.rms, -200.0f) << " dBFS\n"
              << "cpu:        " << result.cpuSecondsPerAudioSecond * 100.0 << " % of one core ("
              << result.cpuSecondsPerAudioSecond * 1000.0 << " ms per second of audio)\n"
              << "blocks:     mean " << result.meanBlockSeconds * 1000.0 << " ms, worst "
              << result.worstBlockSeconds * 1000.0 << " ms ("
              << result.worstBlockSeconds / std::max (1e-12, result.meanBlockSeconds) << " x the mean, at "
              << result.worstBlockStart / options.render.sampleRate << " s, "
              << result.worstBlockPageFaults << " page faults), first "
              << result.firstBlockSeconds * 1000.0 << " ms ("
              << result.firstBlockSeconds / std::max (1e-12, result.meanBlockSeconds) << " x the mean)\n"
              << "wrote:      " << outFile.getFullPathName() << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    if (! parse (argc, argv, options))
    {
        printUsage();
        return 2;
    }
    // Started only once the arguments are good, and kept alive until run() has returned and its
    // instance is gone.
    juce::ScopedJuceInitialiser_GUI juce;
    return run (options);
}
