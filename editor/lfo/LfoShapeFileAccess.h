#pragma once

#include "engine/modulation/EditableShape.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

// How the LFO panel reaches shape files: the file chooser and the writer are process-wide
// functions that tests replace; reading goes through the bounded regular-file and JSON readers,
// so a large, special or deeply nested file is only an invalid shape. [message]
namespace tarvelo::ui044
{
// What a shape file chooser shows: its title, its file pattern and the FileBrowserComponent flags.
struct ShapeChooserRequest
{
    juce::String title;
    juce::String filter;
    int flags = 0;
};

using ShapeChooserResult = std::function<void (const juce::File&)>;
// Opens a chooser for the request and returns it for the caller to own; onResult gets the chosen
// file later, or an empty File when cancelled. The default launches the native dialog
// asynchronously (on Linux zenity or kdialog when present, else the framework's own).
using ShapeChooserLauncher = std::function<std::unique_ptr<juce::FileChooser> (const ShapeChooserRequest&, ShapeChooserResult onResult)>;
// Replaces the file's whole content with the text; empty on success, else the system's message.
using ShapeFileWriter = std::function<juce::String (const juce::File& target, const juce::String& text)>;

// Install a function; each returns the one it replaces.
ShapeChooserLauncher replaceShapeChooserLauncher (ShapeChooserLauncher launcher);
ShapeFileWriter replaceShapeFileWriter (ShapeFileWriter writer);

[[nodiscard]] std::unique_ptr<juce::FileChooser> launchShapeChooser (const ShapeChooserRequest& request,
                                                                    ShapeChooserResult onResult);

// The shape of a valid shape file of at most 16384 bytes; nothing for any other file.
[[nodiscard]] std::optional<dsp::mod::EditableShape> readShapeFile (const juce::File& file);

// The chosen file, with the shape file extension when it has none.
[[nodiscard]] juce::File shapeFileTarget (const juce::File& chosen);

// Writes the shape's file text to the target through the installed writer; whether it succeeded.
bool writeShapeFile (const juce::File& target, const dsp::mod::EditableShape& shape);
} // namespace tarvelo::ui044
