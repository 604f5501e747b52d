// Writes the factory presets: each designed row's values are set on a fresh processor and the
// sound is captured as a preset document. Also writes the rows of the signature preset table
// the pages include. Deterministic: no time, machine or user settings reach the output. With
// --check it writes nothing and fails when the committed files differ. After writing it prints
// how each preset sounds on the held chord: its level and peak, centroid, 90 % roll-off, motion
// and resonance, the nearest preset of its category with their distinctness, and the output
// level that would bring it to the target.
//
//   quorvane-factory-presets <presets folder> <signature rows file> [--check]
#include "FactoryListening.h"
#include "FactoryPresetTable.h"
#include "FactorySound.h"

#include "parameters/ParameterLookup.h"
#include "presets/PresetDocument.h"
#include "state/ArpeggiatorStateText.h"
#include "tools/ToolMain.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <stdexcept>

namespace
{
using namespace tarvelo;
using factory::FactoryPresetRow;

// Ends the run through the catch in main, which prints the message, still removes the temporary
// folder and returns 1.
[[noreturn]] void fail (const juce::String& message) { throw std::runtime_error (message.toStdString()); }

// "bass-rubber-floor" from category and name.
juce::String fileStem (const FactoryPresetRow& row)
{
    juce::String stem;
    // Whatever is not a letter or digit becomes a dash, so "INIT - POLY" first gives
    // "init---poly".
    for (auto c : (juce::String (row.category) + " " + row.name).toLowerCase())
        stem += juce::CharacterFunctions::isLetterOrDigit (c) ? juce::String::charToString (c) : juce::String ("-");
    // One replace pass only turns "---" into "--", hence the loop until single dashes are left.
    while (stem.contains ("--"))
        stem = stem.replace ("--", "-");
    return stem;
}

// Starts from the table defaults, so a row lists only what differs; if it names a parameter twice,
// the later setting wins. An unknown id or an illegal value stops the run instead of being
// clamped.
std::array<float, state::kNumParameters> valuesOf (const FactoryPresetRow& row)
{
    auto values = state::kParameterDefaults;
    for (const auto& setting : row.settings)
    {
        const int index = state::parameterIndexOf (juce::String (setting.id));
        if (index < 0)
            fail (juce::String (row.name) + ": no parameter " + setting.id);
        const auto i = size_t (index);
        const double step = state::kParameterSteps[i];
        // The remainder is the signed distance to the nearest grid line counted from the minimum,
        // and the tolerance absorbs float rounding on either side of it. With minimum 0 and step
        // 0.5, 1.5 leaves 0 and passes, while 1.6 leaves 0.1 and fails. A step of 0 or less means
        // there is no grid, and is tested first so that nothing is divided by it.
        const bool onGrid = step <= 0.0 || std::abs (std::remainder (setting.value - state::kParameterMinima[i], step)) < 1e-4;
        if (setting.value < state::kParameterMinima[i] || setting.value > state::kParameterMaxima[i] || ! onGrid)
            fail (juce::String (row.name) + ": " + setting.id + " outside its range or grid");
        values[i] = setting.value;
    }
    return values;
}

juce::String presetDocument (const FactoryPresetRow& row)
{
    // A processor per row, so nothing set for one preset can carry over into the next.
    TarveloAudioProcessor processor;
    const auto arpeggiator = state::writeArpeggiatorState (row.arpeggiator);
    if (! factory::applySound (processor, valuesOf (row), arpeggiator, row.oneNoteRoleRouting))
        fail (juce::String (row.name) + ": the processor refused the sound");
    const auto text = processor.getPresetManager().capturePresetDocument (row.name, row.category, factory::kFactoryAuthor,
                                                                           row.bank, row.comment);
    // The captured text is parsed once as a preset file, so a document the reader refuses stops
    // the run before anything is written. The parsed data is dropped; the text itself is the
    // result.
    state::PresetData data;
    juce::String error;
    if (! state::readPresetFile (text, data, error))
        fail (juce::String (row.name) + ": " + error);
    return text;
}

juce::String quoted (const char* text) { return "\"" + juce::String (text).replace ("\"", "\\\"") + "\""; }

// Keeps the order of the preset table, so moving a row there changes this file too.
juce::String signatureRows (const std::vector<FactoryPresetRow>& rows)
{
    juce::String text ("// Written by tools/factory-presets: { name, author, bank } of each signature factory preset.\n");
    for (const auto& row : rows)
        if (row.signature)
            text << "{ " << quoted (row.name) << ", " << quoted (factory::kFactoryAuthor) << ", " << quoted (row.bank) << " },\n";
    return text;
}

// Every output file by name, the signature rows under the empty name.
std::map<juce::String, juce::String> outputs()
{
    std::map<juce::String, juce::String> files;
    const auto& rows = factory::factoryPresetRows();
    // The insertion fails when the name is taken, which also catches names differing only in case
    // or punctuation: "Pad A" and "pad-a" share one stem.
    for (const auto& row : rows)
        if (! files.emplace (fileStem (row) + state::kPresetFileExtension, presetDocument (row)).second)
            fail (juce::String (row.name) + ": two presets share a file name");
    files[{}] = signatureRows (rows);
    return files;
}

int check (const std::map<juce::String, juce::String>& files, const juce::File& folder, const juce::File& signatures)
{
    // The count leaves out the signature entry and catches a stale extra file; the loop below
    // catches a changed or missing one, since a file that cannot be read loads as empty text.
    const auto committed = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + state::kPresetFileExtension);
    bool same = committed.size() == int (files.size() - 1) && signatures.loadFileAsString() == files.at ({});
    for (const auto& [name, text] : files)
        same = same && (name.isEmpty() || folder.getChildFile (name).loadFileAsString() == text);
    if (! same)
    {
        std::cerr << "The committed factory presets differ from the generator's output.\n";
        return 1;
    }
    std::cout << "factory presets: up to date\n";
    return 0;
}

// The listening table, in row order.
void report (const std::map<juce::String, juce::String>& files)
{
    std::vector<factory::Listening> heard;
    std::vector<float> outputs;
    const auto outputIndex = size_t (state::parameterIndexOf (juce::String ("master.output")));
    for (const auto& row : factory::factoryPresetRows())
    {
        // Parsed from the generated text, so the table describes the sound in the document and not
        // the row it came from.
        state::PresetData data;
        juce::String error;
        if (! state::readPresetFile (files.at (fileStem (row) + state::kPresetFileExtension), data, error))
            fail (juce::String (row.name) + ": " + error);
        // Both vectors grow together, so one index stands for the same preset in each.
        heard.push_back (factory::listen (data));
        outputs.push_back (data.parameterValues[outputIndex]);
    }
    std::printf ("%-18s %-16s %7s %6s %8s %8s %6s %6s  %-18s %6s %7s\n", "preset", "category", "level", "peak",
                 "centroid", "rolloff", "motion", "reson", "nearest", "apart", "output");
    for (std::size_t i = 0; i < heard.size(); ++i)
    {
        const auto& h = heard[i];
        const auto [nearest, apart] = factory::nearestInCategory (heard, i);
        // Turns the missing decibels into a gain on the preset's own output value. A preset 6 dB
        // under the target with output 0.4 gets 0.4 * 10^(6/20), about 0.798; one above the target
        // gets a smaller value than it has.
        const float matched = outputs[i] * std::pow (10.0f, (factory::kTargetLevelDb - h.levelDb) / 20.0f);
        std::printf ("%-18s %-16s %7.1f %6.1f %8.0f %8.0f %6.2f %6.1f  %-18s %6.1f %7.3f\n", h.name.toRawUTF8(),
                     h.category.toRawUTF8(), h.levelDb, h.peakDb, h.centroidHz, h.rolloffHz, h.motionOctaves,
                     h.resonanceDb, nearest < 0 ? "-" : heard[size_t (nearest)].name.toRawUTF8(), apart, matched);
    }
}

int write (const std::map<juce::String, juce::String>& files, const juce::File& folder, const juce::File& signatures)
{
    // Old presets go first, so a renamed or dropped row leaves no file behind that check would
    // count as a difference. A folder that does not exist yet yields no files and is created next.
    for (const auto& old : folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + state::kPresetFileExtension))
        old.deleteFile();
    folder.createDirectory();
    // The empty name stands for the signature rows, which go to their own file outside the
    // folder's naming. The text is written as UTF-8 without a byte order mark and with its line
    // endings as they are, so check can compare it with the same string.
    for (const auto& [name, text] : files)
        if (! (name.isEmpty() ? signatures : folder.getChildFile (name)).replaceWithText (text, false, false, nullptr))
            fail ("cannot write " + name);
    std::cout << "factory presets: written " << (files.size() - 1) << "\n";
    // Runs once the files are on disk, so a failure while listening returns 1 but leaves them
    // written.
    report (files);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<juce::File> files;
    bool checkOnly = false;
    // Refused arguments return 2, apart from the 1 of a failed run or a difference, and before any
    // folder is made.
    if (! tarvelo::tools::readCheckArguments (argc, argv, 2,
                                              "quorvane-factory-presets <presets folder> <signature rows file> [--check]",
                                              files, checkOnly))
        return 2;
    // No user folder, default state or installed library may shape the captured sounds.
    const auto home = juce::File::createTempFile ("quorvane-factory-presets");
    home.createDirectory();
    // The environment has to be set before outputs() constructs the first processor.
    setenv ("XDG_CONFIG_HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("QUORVANE_PRESET_FACTORY_FOLDER", home.getChildFile ("Factory").getFullPathName().toRawUTF8(), 1);
    unsetenv ("QUORVANE_DEFAULT_STATE_FILE");

    const auto& folder = files[0];
    const auto& signatures = files[1];
    // Stays alive until main returns, so the processors are built and destroyed while JUCE is
    // initialised.
    juce::ScopedJuceInitialiser_GUI juce;
    // Stays 1 when an exception skips the assignment, so the cleanup below still runs and the
    // failure is reported.
    int result = 1;
    try
    {
        const auto written = outputs();
        result = checkOnly ? check (written, folder, signatures) : write (written, folder, signatures);
    }
    catch (const std::exception& failure)
    {
        std::cerr << failure.what() << "\n";
    }
    home.deleteRecursively();
    return result;
}
