// Draws the welcome tour's placeholder pictures, one per picture the tour names: a dark field, a
// light grid every 100 units of the tour's 1600 x 900 design space with its coordinates, and the
// resource name, so the tour's highlights can be judged against them. "ballast_jpg" is written
// with the bytes of "sample_origin_jpg". Deterministic for one JPEG library; with --check it
// writes nothing and fails when a committed file differs byte for byte.
//
//   quorvane-tour-placeholders <folder> [--check]
#include "editor/text/EmbeddedFonts.h"
#include "editor/tour/TourScreenMapping.h"
#include "editor/tour/TourSteps.h"
#include "tools/ToolMain.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <map>
#include <stdexcept>

namespace
{
using namespace tarvelo::ui;

// Part of the byte comparison: a change here, or to the colours, fonts or layout below, makes
// --check report the committed files until they are written again.
constexpr float kJpegQuality = 0.8f;
constexpr int kGridStep = 100;
constexpr juce::uint32 kField = 0xff1f242a;
constexpr juce::uint32 kGrid = 0xff6f7a86;
constexpr juce::uint32 kGridLabel = 0xffaab4be;
constexpr juce::uint32 kName = 0xffe8ecef;

// The one picture given at the design size; every other is a 2420 x 1358 screenshot.
constexpr const char* kDesignSizedPicture = "settings_final_jpg";
constexpr const char* kSharedPicture = "sample_origin_jpg";
// Never drawn itself, so its entry exists only as a copy of the shared picture's bytes.
constexpr const char* kSharingName = "ballast_jpg";

juce::Rectangle<int> sizeOf (const juce::String& name)
{
    return name == kDesignSizedPicture ? juce::Rectangle<int> (kTourDesignWidth, kTourDesignHeight)
                                       : juce::Rectangle<int> (2420, 1358);
}

// Several steps may show the same picture; each name is kept once, in the order the steps first
// use it.
juce::StringArray pictureNames()
{
    juce::StringArray names;
    for (const auto& step : tourSteps())
        names.addIfNotAlreadyThere (step.texts.image);
    return names;
}

// name picks the size, while shownName is only the text drawn, so the shared picture can be
// labelled with both of its names.
juce::Image drawPicture (const juce::String& name, const juce::String& shownName)
{
    const auto bounds = sizeOf (name);
    juce::Image image (juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (kField));
    const auto sx = float (bounds.getWidth()) / kTourDesignWidth;
    const auto sy = float (bounds.getHeight()) / kTourDesignHeight;
    // Lines thicken with the picture but stay at least one pixel wide.
    const auto lineWidth = std::max (1.0f, sx);
    g.setFont (makeUiFont (9.0f * sx, 0));
    for (int x = 0; x <= kTourDesignWidth; x += kGridStep)
    {
        // Rounded to a whole pixel so that the line's left edge is sharp: on a screenshot x = 100
        // gives 151.25, drawn at 151.
        const auto px = std::round (float (x) * sx);
        g.setColour (juce::Colour (kGrid));
        g.fillRect (juce::Rectangle<float> (px, 0.0f, lineWidth, float (bounds.getHeight())));
        g.setColour (juce::Colour (kGridLabel));
        g.drawText (juce::String (x), juce::Rectangle<float> (px + 4.0f * sx, 3.0f * sy, 60.0f * sx, 14.0f * sy),
                    juce::Justification::centredLeft, false);
    }
    // Starts one step down, because a label for y = 0 would land on exactly the rectangle that
    // holds the label for x = 0.
    for (int y = kGridStep; y <= kTourDesignHeight; y += kGridStep)
    {
        const auto py = std::round (float (y) * sy);
        g.setColour (juce::Colour (kGrid));
        g.fillRect (juce::Rectangle<float> (0.0f, py, float (bounds.getWidth()), lineWidth));
        g.setColour (juce::Colour (kGridLabel));
        g.drawText (juce::String (y), juce::Rectangle<float> (4.0f * sx, py + 3.0f * sy, 60.0f * sx, 14.0f * sy),
                    juce::Justification::centredLeft, false);
    }
    // Drawn last so that the name lies over the grid lines.
    g.setColour (juce::Colour (kName));
    g.setFont (makeUiFont (40.0f * sx, 1));
    g.drawText (shownName, bounds.toFloat().withSizeKeepingCentre (1400.0f * sx, 80.0f * sy), juce::Justification::centred,
                false);
    return image;
}

juce::MemoryBlock encode (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::JPEGImageFormat format;
    format.setQuality (kJpegQuality);
    if (! format.writeImageToStream (image, out))
        throw std::runtime_error ("The JPEG writer failed");
    return out.getMemoryBlock();
}

// Encodes everything in memory before main touches a file, so a drawing or encoding failure leaves
// the folder as it was. The map also fixes the order in which files are handled: by name, not by
// tour step.
std::map<juce::String, juce::MemoryBlock> drawAll()
{
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& name : pictureNames())
        if (name != kSharingName)
            files[name] = encode (drawPicture (name, name == kSharedPicture ? juce::String (kSharedPicture) + " = " + kSharingName : name));
    // at() throws if no tour step names the shared picture, rather than storing an empty file.
    files[kSharingName] = files.at (kSharedPicture);
    return files;
}

// "main_jpg" is the resource of "main.jpg".
juce::String fileNameOf (const juce::String& resourceName)
{
    return resourceName.upToLastOccurrenceOf ("_", false, false) + "." + resourceName.fromLastOccurrenceOf ("_", false, false);
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<juce::File> folders;
    bool checkOnly = false;
    // Bad arguments end with 2, distinct from the 1 for differing files. folders[0] is read below,
    // so success here must leave a folder in the list.
    if (! tarvelo::tools::readCheckArguments (argc, argv, 1, "quorvane-tour-placeholders <folder> [--check]", folders,
                                              checkOnly))
        return 2;
    // Must outlive the drawing below, which uses JUCE fonts and images.
    const juce::ScopedJuceInitialiser_GUI juce;
    return tarvelo::tools::runToolMain (argc, argv, [&] (const juce::StringArray&) {
        int differing = 0;
        for (const auto& [name, bytes] : drawAll())
        {
            // The name is split at its last underscore, so "sample_origin_jpg" becomes
            // "sample_origin.jpg".
            const auto file = folders[0].getChildFile (fileNameOf (name));
            if (checkOnly)
            {
                juce::MemoryBlock committed;
                // A missing or unreadable file counts as differing, and the loop goes on so that
                // one run lists every such file.
                if (! file.loadFileAsData (committed) || committed != bytes)
                {
                    std::cerr << "differs: " << file.getFullPathName() << "\n";
                    ++differing;
                }
            }
            else if (! folders[0].createDirectory() || ! file.replaceWithData (bytes.getData(), bytes.getSize()))
                throw std::runtime_error (("Cannot write " + file.getFullPathName()).toStdString());
        }
        // When writing, the count stays 0; a failed write leaves through the exception instead.
        return differing == 0 ? 0 : 1;
    });
}
