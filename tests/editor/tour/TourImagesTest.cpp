/*
 * Checks the pictures of the tour steps as embedded resources. The names come from the steps
 * themselves, and each picture must be present, decode at its expected size and match what the
 * placeholder generator draws. For the last check the tool is run into a temporary folder and
 * decoded pixels are compared, not file bytes.
 */
#include "editor/tour/TourImages.h"

#include "editor/tour/TourSteps.h"
#include "support/ScopedTempFolder.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvelo::ui
{
namespace
{
// JPEG is lossy, so decoded channels may differ slightly; a difference above 8 of 255 fails.
constexpr int kChannelTolerance = 8;

juce::StringArray pictureNames()
{
    juce::StringArray names;
    // Steps may share a picture, so each name is taken once, in step order.
    for (const auto& step : tourSteps())
        names.addIfNotAlreadyThere (step.texts.image);
    return names;
}

juce::Image decode (const EmbeddedResource& resource)
{
    return juce::ImageFileFormat::loadFrom (resource.data, size_t (resource.size));
}

// The largest difference of one channel between two images of one size; 256 when the sizes differ.
int largestChannelDifference (const juce::Image& a, const juce::Image& b)
{
    // Two channels differ by 255 at most, so 256 can't be mistaken for a real difference and
    // exceeds the tolerance.
    if (a.getBounds() != b.getBounds())
        return 256;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            // Alpha is left out of the comparison, as JPEG stores none.
            const auto pa = da.getPixelColour (x, y), pb = db.getPixelColour (x, y);
            largest = std::max ({ largest, std::abs (pa.getRed() - pb.getRed()), std::abs (pa.getGreen() - pb.getGreen()),
                                  std::abs (pa.getBlue() - pb.getBlue()) });
        }
    return largest;
}
} // namespace

TEST (TourImages, EveryPictureTheStepsNameIsEmbeddedAndDecodesAtItsSize)
{
    const auto names = pictureNames();
    EXPECT_EQ (names.size(), 14);
    for (const auto& name : names)
    {
        const auto resource = embeddedResource (name);
        ASSERT_NE (resource.data, nullptr) << name;
        const auto image = loadTourImage (name);
        const auto expected = name == "settings_final_jpg" ? juce::Rectangle<int> (1600, 900) : juce::Rectangle<int> (2420, 1358);
        EXPECT_EQ (image.getBounds(), expected) << name;
    }
}

TEST (TourImages, TheTwoNamesOfOnePictureHoldEqualBytesAndUnknownNamesNone)
{
    const auto ballast = embeddedResource ("ballast_jpg"), origin = embeddedResource ("sample_origin_jpg");
    // Without this check two absent resources, both of size 0, would compare as equal.
    ASSERT_GT (ballast.size, 0);
    ASSERT_EQ (ballast.size, origin.size);
    EXPECT_EQ (std::memcmp (ballast.data, origin.data, size_t (ballast.size)), 0);
    // Resource names have an underscore where the file name has its dot, so main.jpg must not be
    // found.
    for (const char* name : { "", "nope_jpg", "main.jpg" })
    {
        const auto none = embeddedResource (name);
        EXPECT_EQ (none.data, nullptr) << name;
        EXPECT_EQ (none.size, 0) << name;
        EXPECT_FALSE (loadTourImage (name).isValid()) << name;
    }
}

TEST (TourImages, TheGeneratorDrawsWhatIsEmbedded)
{
    const test::ScopedTempFolder folder;
    const auto run = test::runCommand ({ QUORVANE_TOUR_PLACEHOLDER_TOOL, folder.root.getFullPathName() });
    // Stops before looking for files that a failed run may not have written.
    ASSERT_EQ (run.exitCode, 0u) << run.output;
    for (const auto& name : pictureNames())
    {
        // Turns the resource name into the tool's file name: settings_final_jpg becomes
        // settings_final.jpg, since only the last underscore is cut.
        const auto file = folder.file (name.upToLastOccurrenceOf ("_", false, false) + ".jpg");
        const auto drawn = juce::ImageFileFormat::loadFrom (file);
        ASSERT_TRUE (drawn.isValid()) << file.getFullPathName();
        EXPECT_LE (largestChannelDifference (drawn, decode (embeddedResource (name))), kChannelTolerance) << name;
    }
}
} // namespace tarvelo::ui
