/*
 * Renders both pages to pictures first and only then replaces the skin on disk, so a failure while
 * drawing leaves the previous output alone. The main page goes out as one background with frames
 * for its rotaries; the effects page is put together by PedalBoard, which sets movable module
 * pictures on a bare chassis for the rack order it is asked for. The writers call back into this
 * code for their pixels, so the page renders have to outlive them. One scene digest and one
 * keyboard picture set are shared by both pages.
 */
#include "BuiltInSkinGenerator.h"

#include "SilverConsoleArt.h"
#include "SilverConsolePages.h"

#include "tools/skinkit/DestinationDescriptorWriter.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/PageProjection.h"

#include <map>
#include <set>
#include <stdexcept>

namespace tarvelo::skin::builtin
{
namespace
{
constexpr int kLutSize = 17;
constexpr const char* kScopeRef = "DSP-004";
constexpr const char* kEffectsFolder = "effects";
constexpr float kPositionShade = 0.03f; // darker per rack position, left to right

const kit::Profile& profile() { return kit::productionProfile(); }

// The scene the artwork is drawn from: the profile and every measured rectangle of both pages.
juce::String sceneSha256 (const kit::PageMeasurement& main, const kit::PageMeasurement& effects)
{
    // The digest follows the profile and, control by control, the id, reference, rectangle and
    // parameters, in measured order. The plate tint and the skin id are not part of it, so a
    // recoloured skin over the same layout has the same scene.
    juce::String text ("quorvane built-in skin silver-console/v1\n");
    text << profile().name << " " << profile().canvasWidth() << "x" << profile().canvasHeight() << " frames "
         << kit::Profile::kContractFrames << "\n";
    for (const auto* page : { &main, &effects })
        for (const auto& c : *page)
            text << c.sourceId << " " << c.ref << " " << c.pageBounds.toString() << " " << c.parameterIds.joinIntoString (",") << "\n";
    return kit::sha256Of (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// The main page's skin: its background, every rotary's frames, its displays, the scope's glass and
// the keyboard art, with the measured projection.
kit::SkinManifestWriter::Written writeMain (const MainPageRender& main, const juce::String& scene, const juce::String& id,
                                            const juce::File& folder, int& rotaries)
{
    kit::SkinManifestWriter writer (profile());
    writer.set ("id", id);
    writer.useArtPackage();
    writer.withoutForeground();
    writer.setSourceScene (scene);
    writer.setBackground (main.background);
    // The frame is drawn over the piece of background it will cover, where the page render left
    // the rotary out, so its edges match the plate. The callback refers to main, which must live
    // until write returns.
    writer.paintFrames ([&main] (const juce::String&, juce::Rectangle<int> bounds, double value)
                        { return rotaryFrame (cropped (main.background, bounds), value); });

    // Ids already handled, so a control measured twice is added and counted once.
    std::set<juce::String> drawn;
    juce::String scopeId;
    for (const auto& control : main.measurement)
    {
        // The area is tested first: an empty measurement does not claim its id, and a later one
        // with a real area can still be added.
        if (control.pageBounds.isEmpty() || ! drawn.insert (control.sourceId).second)
            continue;
        if (control.kind == kit::MeasuredControl::Kind::rotary)
        {
            writer.addControl (control.sourceId, control.pageBounds, kit::Profile::kContractFrames, control.parameterIds);
            ++rotaries;
        }
        else if (control.ref.startsWith ("DSP-"))
        {
            writer.addDisplay (control.sourceId, control.pageBounds);
            if (control.ref == kScopeRef)
                scopeId = control.sourceId;
        }
    }
    // The optics below are tied to the scope by its id, so a page without one cannot be finished.
    if (scopeId.isEmpty())
        throw std::runtime_error ("the main page has no output scope");
    writer.addOptics (kLutSize, { scopeId });
    auto& keyboard = writer.addKeyboard (main.keyboard.layout);
    // The index is the held-note mask that renderKeyboard drew the frame for, so the order must
    // not change.
    for (int mask = 0; mask < int (main.keyboard.frames.size()); ++mask)
        keyboard.frame (mask) = main.keyboard.frames[std::size_t (mask)];
    writer.setProjection (main.projection);
    return writer.write (folder);
}

// The pedal board: the chassis plate with every module moved to its rack position and shaded for
// it, and the frames of the rotaries drawn over what lies under them there.
class PedalBoard
{
public:
    // Keeps a reference only, so the page render must outlive the board.
    explicit PedalBoard (const EffectsPageRender& page) : render (page) {}

    kit::Picture board (const kit::EngineOrder& order) const
    {
        // Starts from a copy of the chassis, which shows bare plate where the modules stood; a
        // module moved elsewhere leaves no trace of itself.
        auto picture = render.chassis;
        for (int slot = 0; slot < 5; ++slot)
        {
            const auto engine = order[std::size_t (slot)];
            paste (picture, module (engine, slot), placed (engine, slot).getPosition());
        }
        return picture;
    }

    kit::Picture frame (int engine, int slot, juce::Rectangle<int> bounds, double value) const
    {
        // A rail rotary belongs to no module, so it neither moves nor gets shaded, and its ground
        // comes straight from the chassis.
        if (engine == kit::DestinationViewWriter::kRail)
            return rotaryFrame (cropped (render.chassis, bounds), value);
        // The bounds are page coordinates at the rack position, while the module picture starts at
        // 0,0. With the module placed at x 400, a rotary at x 430 is cropped from x 30.
        return rotaryFrame (cropped (module (engine, slot), bounds - placed (engine, slot).getPosition()), value);
    }

private:
    const EffectsPageRender& render;
    // Shaded modules by engine and slot, filled on first use by const methods. A map keeps its
    // entries in place, so the references module() returns stay valid as others are added.
    mutable std::map<std::pair<int, int>, kit::Picture> modules;

    juce::Rectangle<int> placed (int engine, int slot) const
    {
        const auto& module = render.measurement.modules[std::size_t (engine)];
        return kit::movedTo (module.bounds, module, kit::pedalNativeX (slot));
    }

    const kit::Picture& module (int engine, int slot) const
    {
        auto& picture = modules[{ engine, slot }];
        // A new entry starts with no pixels, which marks it as not yet drawn.
        if (picture.rgba.empty())
        {
            picture = render.modules[std::size_t (engine)];
            // The shade grows with the slot: slot 0 keeps factor 1, slot 4 gets 0.88. It is part
            // of the cached picture, so the board and the rotary frames cut from it match.
            shade (picture, { picture.width, picture.height }, 1.0f - kPositionShade * float (slot));
        }
        return picture;
    }
};

kit::DestinationDescriptorWriter::Written writeEffects (const EffectsPageRender& page, const KeyboardRender& keyboard,
                                                         const juce::String& scene, const juce::String& id, const juce::File& folder,
                                                         const juce::File& baselineRoot)
{
    // Declared before the writer, whose paint callbacks refer to it until write returns.
    const PedalBoard board (page);
    kit::DestinationDescriptorWriter writer (page.measurement, 3, profile());
    writer.ground();
    writer.set ("id", id);
    auto& art = writer.artwork();
    art.setRotaryFrames (kit::Profile::kContractFrames);
    art.addAllBaselines();
    art.useOrderArchive();
    art.writeBaselinesInto (baselineRoot);
    art.setSourceScene (scene);
    art.chassis().useArtPackage();
    art.chassis().withoutForeground();
    art.editViews ([] (int, int, kit::SkinManifestWriter& view) { view.useArtPackage(); });
    art.paintWith ({ [&board] (const kit::EngineOrder& order) { return board.board (order); },
                     [&board] (int engine, int slot, juce::Rectangle<int> bounds, double value)
                     { return board.frame (engine, slot, bounds, value); } });
    // Takes the main page's keyboard renders, which is why the caller first checks that the
    // keyboard lies in the same place on both pages.
    auto& keys = art.chassis().addKeyboard (keyboard.layout);
    for (int mask = 0; mask < int (keyboard.frames.size()); ++mask)
        keys.frame (mask) = keyboard.frames[std::size_t (mask)];
    return writer.write (folder);
}
} // namespace

GeneratedSkin generateSilverConsole (const juce::File& skinsRoot, const juce::File& baselineRoot, const GenerationOptions& options)
{
    // Must come before the pages are built and painted, so that their text uses the embedded face.
    useEmbeddedFacesOnly();
    const SilverConsolePages pages (options.plateTint);
    const auto main = pages.renderMain();
    const auto effects = pages.renderEffects();
    // Only the main page's keyboard art is written, for both pages; with other bounds or strip
    // widths it would not fit the effects page.
    if (effects.keyboard.layout.bounds != main.keyboard.layout.bounds || effects.keyboard.layout.stripWidths != main.keyboard.layout.stripWidths)
        throw std::runtime_error ("the effects page's keyboard is not where the main page has it");
    const auto scene = sceneSha256 (main.measurement, effects.sourceComponents);

    GeneratedSkin result;
    result.folder = skinsRoot.getChildFile (kSilverConsoleId);
    // The effects folder lies inside this one, so the deletion has to come before both writers.
    result.folder.deleteRecursively();
    baselineRoot.deleteRecursively();
    const auto written = writeMain (main, scene, options.id, result.folder, result.rotaries);
    result.mainSha256 = written.sha256;
    result.effectsSha256
        = writeEffects (effects, main.keyboard, scene, options.id, result.folder.getChildFile (kEffectsFolder), baselineRoot).sha256;
    return result;
}
} // namespace tarvelo::skin::builtin
