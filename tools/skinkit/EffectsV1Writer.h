#pragma once

#include "tools/skinkit/EffectsPageMeasurement.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/KitProfile.h"
#include "tools/skinkit/SkinManifestWriter.h"

#include <array>
#include <memory>
#include <vector>

// The skin kit's writer of version 1 effects packages over an effects page measurement: a chassis
// skin package with the rail rotaries, five pedal skin packages (each over the whole canvas, at
// raster origin 0, 0) whose controls are the pedal's "KN-" controls, their projections, optional
// receiver shadows and the descriptor "effects.json". A pedal is authored at its default place
// unless authorAt moves it; its frames and corners follow. Edits of the descriptor are made by
// path as KitDocument names them ("pedals/2/nativeOriginX"), text edits last; the package writers
// take their own edits before write.
namespace tarvelo::skin::kit
{
class EffectsV1Writer
{
public:
    static constexpr const char* kDescriptorName = "effects.json";
    static constexpr const char* kSchema = "quorvane-native-effects-skin/v1";

    struct Written
    {
        juce::File descriptor;
        juce::String sha256;
        juce::var document; // before text edits
    };

    explicit EffectsV1Writer (EffectsPageMeasurement measurement, const Profile& profile = tinyProfile());

    [[nodiscard]] const Profile& profile() const noexcept { return scale; }
    [[nodiscard]] const EffectsPageMeasurement& measurement() const noexcept { return page; }

    SkinManifestWriter& chassis() { return *chassisWriter; }
    SkinManifestWriter& pedal (int engine) { return *pedalWriters[std::size_t (engine)]; }

    // The native x at which the engine's pedal is rendered.
    void authorAt (int engine, int nativeX) { authoredX[std::size_t (engine)] = nativeX; }
    [[nodiscard]] int authoredAt (int engine) const { return authoredX[std::size_t (engine)]; }
    // How the chassis projection names the rail controls (the effects page's ids by default).
    void nameChassisBy (ChassisNaming naming) { chassisNaming = naming; }
    // Five receiver shadows per pedal, one per destination, under the housing moved there.
    void addShadows() { shadows = true; }
    [[nodiscard]] juce::Rectangle<int> shadowBounds (int engine, int nativeX) const;

    void set (const juce::String& path, const juce::var& value) { edits.push_back ({ path, value, false }); }
    void remove (const juce::String& path) { edits.push_back ({ path, {}, true }); }
    void replaceText (const juce::String& from, const juce::String& to) { textEdits.emplace_back (from, to); }
    void clearEdits();

    // Writes the packages, the shadows and the descriptor into the folder; once per writer.
    Written write (const juce::File& folder);
    // Writes the descriptor again, with the edits as they are now, over what write wrote.
    Written writeDescriptor();

private:
    EffectsPageMeasurement page;
    const Profile& scale;
    std::unique_ptr<SkinManifestWriter> chassisWriter;
    std::array<std::unique_ptr<SkinManifestWriter>, 5> pedalWriters;
    std::array<int, 5> authoredX {};
    bool shadows = false;
    ChassisNaming chassisNaming = ChassisNaming::effectsPage;
    std::vector<DocumentEdit> edits;
    TextEdits textEdits;
    juce::File folder;
    juce::var written; // the descriptor before edits

    [[nodiscard]] juce::var pedalObject (int engine, const SkinManifestWriter::Written& package);
    [[nodiscard]] juce::var shadowList (int engine);
};
} // namespace tarvelo::skin::kit
