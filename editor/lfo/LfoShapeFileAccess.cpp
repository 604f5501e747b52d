/*
 * Connects shape files to the disk and to the file dialog. Dialog and writer calls go through two
 * replaceable function objects held as statics, so a replacement affects every later call in the
 * process. Reading has no such hook: it runs a fixed chain from bytes to text to JSON to shape,
 * and a failure at any step gives an empty result.
 */
#include "editor/lfo/LfoShapeFileAccess.h"

#include "editor/lfo/LfoShapeFile.h"
#include "platform/AtomicFileReplace.h"
#include "platform/BoundedJson.h"
#include "platform/RegularFile.h"
#include "presets/TextBytesDecoder.h"

#include <utility>

namespace tarvelo::ui044
{
namespace
{
std::unique_ptr<juce::FileChooser> launchNativeChooser (const ShapeChooserRequest& request, ShapeChooserResult onResult)
{
    auto chooser = std::make_unique<juce::FileChooser> (request.title, juce::File(), request.filter);
    chooser->launchAsync (request.flags, [onResult = std::move (onResult)] (const juce::FileChooser& finished) {
        onResult (finished.getResult());
    });
    // The caller has to keep the returned chooser alive while the dialog is open, since destroying
    // it ends the asynchronous call.
    return chooser;
}

juce::String replaceWholeFile (const juce::File& target, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    // sizeInBytes counts the terminating zero, which must not end up in the file.
    return platform::replaceFileAtomically (target, utf8.getAddress(), utf8.sizeInBytes() - 1);
}

ShapeChooserLauncher& installedLauncher()
{
    // Built on first use and returned by reference, so the replace function can exchange it in
    // place.
    static ShapeChooserLauncher launcher = launchNativeChooser;
    return launcher;
}

ShapeFileWriter& installedWriter()
{
    static ShapeFileWriter writer = replaceWholeFile;
    return writer;
}
} // namespace

ShapeChooserLauncher replaceShapeChooserLauncher (ShapeChooserLauncher launcher)
{
    // An empty function restores the native chooser, so the installed launcher stays callable.
    // Keep the returned one to put it back later.
    return std::exchange (installedLauncher(), launcher ? std::move (launcher) : ShapeChooserLauncher (launchNativeChooser));
}

ShapeFileWriter replaceShapeFileWriter (ShapeFileWriter writer)
{
    return std::exchange (installedWriter(), writer ? std::move (writer) : ShapeFileWriter (replaceWholeFile));
}

std::unique_ptr<juce::FileChooser> launchShapeChooser (const ShapeChooserRequest& request, ShapeChooserResult onResult)
{
    return installedLauncher() (request, std::move (onResult));
}

std::optional<dsp::mod::EditableShape> readShapeFile (const juce::File& file)
{
    const auto read = platform::readRegularFile (file, static_cast<std::size_t> (kMaxLfoShapeFileBytes));
    juce::String text;
    juce::var parsed;
    dsp::mod::EditableShape shape;
    // The order matters: each step fills the input of the next, and the short circuit stops at the
    // first failure.
    if (read.failure != platform::RegularFileFailure::none || ! state::decodeTextBytes (read.bytes.getData(), read.bytes.getSize(), text)
        || ! platform::parseBoundedJson (text, parsed) || ! readLfoShapeFile (parsed, shape))
        return std::nullopt;
    return shape;
}

juce::File shapeFileTarget (const juce::File& chosen)
{
    // "lead" becomes "lead.quorvane-lfo", while "lead.txt" keeps its own extension.
    return chosen.getFileExtension().isEmpty() ? chosen.withFileExtension (kLfoShapeFileExtension) : chosen;
}

bool writeShapeFile (const juce::File& target, const dsp::mod::EditableShape& shape)
{
    // The writer returns an error message, so empty text means success; the message itself is
    // dropped here.
    return installedWriter() (target, lfoShapeFileText (shape)).isEmpty();
}
} // namespace tarvelo::ui044
