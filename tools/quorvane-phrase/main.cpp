// One Note phrases as MIDI files, for review in any MIDI player:
//   quorvane-phrase (--index <0..3475> | --text <file>) --out <file.mid> [--mode <0..4>] [--tempo <bpm>]
// --index writes the catalogue phrase in its own mood with its whole bag to come; --text reads a
// performance text (a regular file of at most the text's limit). Layer modes: 0 a track per layer (default), 1 all layers on channel 1,
// 2 Chords, 3 Bass, 4 Lead. The file is replaced whole. Refusals print a sentence to stderr and
// exit with 1, writing nothing; wrong arguments print the usage (2).
#include "phrases/MidiFileExport.h"
#include "phrases/OneNoteEngine.h"
#include "phrases/PerformanceBag.h"
#include "phrases/PerformanceJson.h"
#include "phrases/PhraseTempo.h"
#include "platform/RegularFile.h"
#include "tools/ToolMain.h"

#include <juce_core/juce_core.h>

#include <charconv>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace
{
using namespace tarvelo::onenote;

constexpr const char* kUsage = "usage: quorvane-phrase (--index <0..3475> | --text <file>) --out <file.mid>"
                               " [--mode <0..4>] [--tempo <bpm>]\n";
constexpr const char* kBadIndex = "The phrase index must be a whole number from 0 to 3475.";
constexpr const char* kBadMode = "The layer mode must be a whole number from 0 to 4.";
constexpr const char* kUnreadableText = "The performance text file could not be read.";
constexpr const char* kInvalidText = "The file does not hold a valid performance text.";
constexpr const char* kLongText = "The performance text file is longer than a performance text can be.";
constexpr const char* kBadTempo = "The tempo must be a number of beats per minute from 20 to 400.";
constexpr const char* kNotWritten = "The MIDI file could not be written.";
constexpr std::int32_t kDefaultRoot = 60;

struct Request
{
    juce::String index;
    juce::String textPath;
    juce::String outPath;
    juce::String mode { "0" };
    juce::String tempo;
};

std::optional<std::int32_t> wholeNumber (const juce::String& text, std::int32_t lowest, std::int32_t highest)
{
    if (text.isEmpty() || text.length() > 9 || ! text.containsOnly ("0123456789"))
        return std::nullopt;
    const auto value = text.getIntValue();
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// A number from 20 to 400 and nothing else (no space, sign or unit); 120 when none is given.
double tempoOf (const juce::String& text)
{
    if (text.isEmpty())
        return kDefaultPhraseTempo;
    const auto utf8 = text.toStdString();
    double tempo = 0.0;
    const auto [end, error] = std::from_chars (utf8.data(), utf8.data() + utf8.size(), tempo);
    if (error != std::errc() || end != utf8.data() + utf8.size() || ! isPhraseTempo (tempo))
        throw std::runtime_error (kBadTempo);
    return tempo;
}

Request parse (const juce::StringArray& args)
{
    Request request;
    const std::map<juce::String, juce::String Request::*> options { { "--index", &Request::index },
                                                                     { "--text", &Request::textPath },
                                                                     { "--out", &Request::outPath },
                                                                     { "--mode", &Request::mode },
                                                                     { "--tempo", &Request::tempo } };
    for (int i = 0; i < args.size(); i += 2)
    {
        const auto option = options.find (args[i]);
        if (option == options.end() || i + 1 >= args.size())
            throw std::invalid_argument (kUsage);
        request.*(option->second) = args[i + 1];
    }
    if (request.outPath.isEmpty() || request.index.isEmpty() == request.textPath.isEmpty())
        throw std::invalid_argument (kUsage);
    return request;
}

// JUCE files need absolute paths: a relative one is taken from the working directory.
juce::File fileAt (const juce::String& path) { return juce::File::getCurrentWorkingDirectory().getChildFile (path); }

// The index in its bag mood, any genre, the complete bag of that mood still to come; a barred
// index under catalogue version 16, the last that still plays it.
juce::String indexPerformanceText (std::int32_t index)
{
    auto state = std::make_unique<PerformanceState>();
    state->index = index;
    state->catalogueVersion = isBarredPhrase (index) ? 16 : kLatestCatalogueVersion;
    state->mood = bagMood (index, state->catalogueVersion);
    state->genre = -1;
    for (std::int32_t i = 0; i < catalogueSize (state->catalogueVersion); ++i)
        if (qualifiesForBag (i, state->mood, state->genre, state->catalogueVersion))
            state->bag[static_cast<std::size_t> (state->bagCount++)] = i;
    return writePerformanceJson (*state, kDefaultRoot);
}

juce::String performanceText (const Request& request)
{
    if (request.index.isNotEmpty())
    {
        const auto index = wholeNumber (request.index, 0, catalogueSize (kLatestCatalogueVersion) - 1);
        if (! index)
            throw std::runtime_error (kBadIndex);
        return indexPerformanceText (*index);
    }
    using tarvelo::platform::RegularFileFailure;
    const auto read = tarvelo::platform::readRegularFile (fileAt (request.textPath), kMaxPerformanceTextBytes);
    if (read.failure == RegularFileFailure::tooLarge)
        throw std::runtime_error (kLongText);
    if (read.failure != RegularFileFailure::none)
        throw std::runtime_error (kUnreadableText);
    const auto& bytes = read.bytes;
    // A zero byte would end the text early and hide what follows it.
    const auto* data = static_cast<const char*> (bytes.getData());
    if (std::memchr (data, 0, bytes.getSize()) != nullptr)
        throw std::runtime_error (kInvalidText);
    const auto text = juce::String::fromUTF8 (data, static_cast<int> (bytes.getSize())).trim();
    if (! Engine::isValidPerformanceJson (text))
        throw std::runtime_error (kInvalidText);
    return text;
}

int run (const juce::StringArray& args)
{
    const auto request = parse (args);
    const auto mode = wholeNumber (request.mode, 0, kLayerModeCount - 1);
    if (! mode)
        throw std::runtime_error (kBadMode);
    const auto tempo = tempoOf (request.tempo);
    const auto text = performanceText (request);
    const auto out = fileAt (request.outPath);
    if (! exportMidiFile (text, out, tempo, true, *mode))
        throw std::runtime_error (kNotWritten);
    std::cout << out.getFullPathName() << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    return tarvelo::tools::runToolMain (argc, argv, run);
}
