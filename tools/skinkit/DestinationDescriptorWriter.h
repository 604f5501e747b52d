#pragma once

#include "tools/skinkit/DestinationViewWriter.h"
#include "tools/skinkit/KitDocument.h"

#include <vector>

// The skin kit's writer of version 2 and 3 effects packages over an effects page measurement: the
// artwork of a DestinationViewWriter (chassis, 25 views, shadows, order backgrounds as PNG files or
// in an archive) and the descriptor "effects.json" naming it. Version 3 adds a composite source
// with one part for the chassis and one per pedal, all of the kit's source scene, and presentation
// metadata on the pedals' projections: "live-selector" on the selectors, "live-led" with
// offOpacity 0.35 on the LEDs, "baked-static" on the titles. A translated package names every
// view's shadow; a grounded one names none and asks for rail correction. Edits of the descriptor
// are made by path as KitDocument names them ("pedals/2/views/3/nativeOriginX"), text edits last.
namespace tarvelo::skin::kit
{
class DestinationDescriptorWriter
{
public:
    static constexpr const char* kDescriptorName = "effects.json";
    static constexpr const char* kCompositeSourceName = "composite-source.json";
    static constexpr const char* kPackageId = "silver-console-kit";
    static constexpr const char* kChassisPart = "chassis";
    static constexpr double kLedOffOpacity = 0.35;

    struct Written
    {
        juce::File descriptor;
        juce::String sha256;
        juce::var document; // before text edits
        DestinationViewWriter::Written artwork;
    };

    explicit DestinationDescriptorWriter (EffectsPageMeasurement measurement, int version = 2, const Profile& profile = tinyProfile());

    // The artwork's options, set before write.
    DestinationViewWriter& artwork() { return views; }
    [[nodiscard]] const DestinationViewWriter& artwork() const { return views; }
    [[nodiscard]] int version() const noexcept { return schemaVersion; }
    // "grounded-marker-v1": no view shadows, rail correction asked for.
    void ground() { grounded = true; }

    // The composite part of an engine's five views.
    static juce::String pedalPart (int engine) { return "pedal-" + juce::String (engine); }

    void set (const juce::String& path, const juce::var& value) { edits.push_back ({ path, value, false }); }
    void remove (const juce::String& path) { edits.push_back ({ path, {}, true }); }
    void replaceText (const juce::String& from, const juce::String& to) { textEdits.emplace_back (from, to); }
    void clearEdits();

    // Writes the artwork (the views of these placements, all 25 without any) and the descriptor into
    // the folder; once per writer.
    Written write (const juce::File& folder, const std::vector<skin::native::PedalPlacement>& placements = {});
    // Writes the descriptor again, with the edits as they are now, over what write wrote.
    Written writeDescriptor();

    // A view entry of the descriptor for a view the artwork writer wrote.
    [[nodiscard]] juce::var viewObject (const DestinationViewWriter::View& view) const;

private:
    DestinationViewWriter views;
    int schemaVersion;
    bool grounded = false;
    std::vector<DocumentEdit> edits;
    TextEdits textEdits;
    DestinationViewWriter::Written artworkWritten;
    juce::var compositeReference;
    juce::var written; // the descriptor before edits

    [[nodiscard]] juce::var presented (const juce::var& projection, int engine) const;
    [[nodiscard]] juce::var orderBaselines() const;
    [[nodiscard]] juce::var document() const;
};
} // namespace tarvelo::skin::kit
