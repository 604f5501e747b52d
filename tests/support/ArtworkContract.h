#pragma once

#include "content/ExpansionSkinFolders.h"
#include "content/integrity/Sha256Digests.h"
#include "content/ExpansionArtworkVerification.h"
#include "skin/effects/EffectsSkinLoad.h"
#include "skin/effects/package/EffectsSnapshot.h"
#include "support/ExpansionSkinFixture.h"
#include "support/ScopedTempFolder.h"
#include "support/SkinLayoutContract.h"
#include "tools/skinkit/DestinationDescriptorWriter.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/SkinManifestWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <vector>

// The synthetic built-in contract written into a skin root, an expansion that passes artwork
// verification against it, and native loader doubles that hand out the configured packages. The
// main manifest, its keyboard art and its projection are the skin kit's: two rotaries and a
// display under glass, in the tiny profile; the effects package is the kit's version 3 package
// over the synthetic effects measurement, its chassis, 25 views and 120 backgrounds in an archive,
// with translated pedals or, for a grounded contract, the grounded marker.
namespace tarvelo::test
{
// The tiny profile's canvas, which the kit's effects packages cover.
inline constexpr int kFxCanvasWidth = skin::kit::Profile::kNativeWidth / 4, kFxCanvasHeight = skin::kit::Profile::kNativeHeight / 4;

inline constexpr const char* kLayoutFolder = "silver-console";

// The five orders whose backgrounds the loader doubles hand out: order i starts with engine i.
inline std::array<int, 5> rotationOrder (int i) { return { i, (i + 1) % 5, (i + 2) % 5, (i + 3) % 5, (i + 4) % 5 }; }

// The pedal presentations of the contract's effects package.
enum class Presentation
{
    translated,
    grounded,
};

// The kit's production effects package (all 25 views written, the chassis and views with their art
// in art packages), written and read at the default placement once per process and presentation;
// each contract writes its descriptor into its root.
struct BuiltInEffectsPackage
{
    ScopedTempFolder folder;
    skin::kit::DestinationDescriptorWriter writer { skin::kit::syntheticEffectsMeasurement(), 3 };
    skin::kit::DestinationDescriptorWriter::Written written;
    std::shared_ptr<const skin::native::EffectsSkinPackage> package;

    explicit BuiltInEffectsPackage (Presentation presentation = Presentation::translated)
    {
        if (presentation == Presentation::grounded)
            writer.ground();
        writer.artwork().setRotaryFrames (skin::kit::Profile::kContractFrames);
        writer.artwork().addAllBaselines();
        writer.artwork().useOrderArchive();
        writer.artwork().chassis().useArtPackage();
        writer.artwork().editViews ([] (int, int, skin::kit::SkinManifestWriter& view) { view.useArtPackage(); });
        written = writer.write (folder.file ("effects"));
        package = skin::native::loadEffectsSkinPackage (written.descriptor, written.sha256, skin::native::kDefaultPedalPlacement, {}, false);
    }

    // The chassis manifest's path in the package.
    [[nodiscard]] juce::String chassisPath() const { return written.document["chassis"]["manifest"].toString(); }

    static const BuiltInEffectsPackage& instance (Presentation presentation = Presentation::translated)
    {
        if (presentation == Presentation::grounded)
        {
            static const BuiltInEffectsPackage grounded (Presentation::grounded);
            return grounded;
        }
        static const BuiltInEffectsPackage translated;
        return translated;
    }
};

inline juce::MemoryBlock blankPng (int width, int height)
{
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

inline void writeJsonFile (const juce::File& file, const juce::var& value)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (juce::JSON::toString (value));
}

// Loader doubles: packages as configured, with hooks that run inside the loads and PNG decodes.
struct ArtworkLoaderDoubles final : skin::native::NativeSkinLoaders
{
    skin::native::Package main;
    skin::native::EffectsSkinPackage effects;
    bool viewsProof = false;
    std::function<void()> duringViews;
    mutable int pngDecodes = 0, viewLoads = 0;
    mutable std::vector<skin::native::PedalPlacement> orders;
    mutable juce::String mainDigest;

    std::shared_ptr<const skin::native::Package> loadPackage (const juce::File&, const juce::String& sha,
                                                              const state::CancelCheck&) const override
    {
        mainDigest = sha;
        return std::make_shared<skin::native::Package> (main);
    }
    std::shared_ptr<const skin::native::EffectsSkinPackage> loadEffectsPackage (const juce::File&, const juce::String&,
                                                                                const skin::native::PedalPlacement& order,
                                                                                const state::CancelCheck&) const override
    {
        orders.push_back (order);
        return skin::native::makeSnapshot (&effects);
    }
    std::shared_ptr<const skin::native::EffectsSkinPackage> loadDestinationViews (
        const std::shared_ptr<const skin::native::EffectsSkinPackage>& package, const skin::native::PedalPlacement& order,
        const state::CancelCheck&) const override
    {
        ++viewLoads;
        orders.push_back (order);
        if (duringViews)
            duringViews();
        auto next = skin::native::makeSnapshot (package.get());
        next->proofOnly = viewsProof;
        return next;
    }
    juce::Image decodePng (const juce::File& png) const override
    {
        ++pngDecodes;
        return NativeSkinLoaders::decodePng (png);
    }
};

// The contract in `root`, the expansion's manifests (edited by tests before they are written)
// and the loaders with five order backgrounds as PNG files in `orders`. The expansion's main,
// keyboard and projection documents are those the kit wrote for the built-in skin, under the
// expansion's own layout id.
struct ArtworkContract
{
    using SkinWriter = skin::kit::SkinManifestWriter;

    ArtworkContract (const juce::File& builtInRoot, const juce::File& orderFolder, Presentation presentation = Presentation::translated)
        : root (builtInRoot), effectsSource (BuiltInEffectsPackage::instance (presentation))
    {
        const auto written = writeBuiltIn();
        main = written.document;
        skin::kit::setAtPath (main, "id", "silver-console-night");
        keyboard = written.keyboard.document;
        view = written.projectionDocument;
        loaders.main.proofOnly = false; // a production package
        loaders.main.decodedArtworkBytes = 1000;
        loaders.effects = readBuiltInEffects (orderFolder);
    }

    // Writes the built-in skin through the kit into the root's layout folder, the edit made on the
    // writer first.
    SkinWriter::Written writeBuiltIn (const std::function<void (SkinWriter&)>& edit = {}) const
    {
        SkinWriter writer;
        writer.addControl ("cutoff", { 400, 200, 256, 256 }, 3, { "filterCutoff" });
        writer.addControl ("resonance", { 720, 200, 256, 256 }, 2, { "filterResonance" });
        writer.addDisplay ("scope", { 40, 40, 800, 320 });
        writer.addOptics();
        writer.addKeyboard();
        writer.set ("id", kLayoutFolder);
        if (edit)
            edit (writer);
        return writer.write (root.getChildFile (kLayoutFolder));
    }

    // The built-in effects descriptor in the root, and its package read at the default placement,
    // handed out with the backgrounds of the five rotation orders as PNG files in the order folder.
    skin::native::EffectsSkinPackage readBuiltInEffects (const juce::File& orderFolder) const
    {
        writeJsonFile (root.getChildFile (kLayoutFolder).getChildFile ("effects/effects.json"), effectsSource.written.document);
        auto package = *effectsSource.package;
        package.orderArchive = nullptr;
        const auto all = package.orderBaselines;
        package.orderBaselines.clear();
        orderFolder.createDirectory();
        for (int i = 0; i < 5; ++i)
            for (auto baseline : all)
                if (baseline.engineOrder == rotationOrder (i))
                {
                    const auto png = orderFolder.getChildFile (juce::String (i) + ".png");
                    baseline.png.copyFileTo (png);
                    baseline.png = png;
                    package.orderBaselines.push_back (baseline);
                }
        return package;
    }

    // An expansion skin of these manifests with the id and name, its effects descriptor naming the
    // chassis manifest's digest; with the art, also every other file of the built-in skin and the
    // effects package, for the real loaders.
    [[nodiscard]] ExpansionSkinFixture expansion (const juce::String& id = "expansion.test", const juce::String& name = "Test Skin",
                                                  bool withArt = false) const
    {
        using skin::kit::jsonText;
        const auto chassisText = jsonText (chassis);
        auto descriptor = effects.clone();
        if (descriptor["chassis"].isObject())
            skin::kit::setAtPath (descriptor, "chassis/sha256", state::sha256HexOfText (chassisText));
        ExpansionSkinFixture fixture;
        fixture.id = id;
        fixture.name = name;
        fixture.files = { { "silver-console/skin.json", jsonText (main) },
                          { "silver-console/keyboard/keyboard.json", jsonText (keyboard) },
                          { "silver-console/projection.json", jsonText (view) },
                          { "silver-console/effects/effects.json", jsonText (descriptor) },
                          { "silver-console/effects/" + effectsSource.chassisPath(), chassisText } };
        if (! withArt)
            return fixture;
        addBinaries (fixture, root.getChildFile (kLayoutFolder), "silver-console/");
        addBinaries (fixture, effectsSource.written.descriptor.getParentDirectory(), "silver-console/effects/");
        return fixture;
    }

    // Every file under the folder that the fixture does not already write as text, under the prefix.
    static void addBinaries (ExpansionSkinFixture& fixture, const juce::File& folder, const juce::String& prefix)
    {
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
        {
            const auto path = prefix + file.getRelativePathFrom (folder);
            if (fixture.files.count (path) == 0)
                fixture.binaries.emplace (path, file);
        }
    }

    void verify (const skin::ExpansionSkin& skin, const juce::File& builtInRoot, bool allowProof, const state::CancelCheck& cancel,
                 std::shared_ptr<const skin::native::Package>* kept, bool checkOrders) const
    {
        skin::verifyExpansionArtwork (skin, builtInRoot, allowProof, cancel, kept, checkOrders, loaders);
    }

    juce::File root;
    const BuiltInEffectsPackage& effectsSource;
    juce::var main, keyboard, view;
    juce::var effects = effectsSource.written.document.clone();
    juce::var chassis = effectsSource.written.artwork.chassis.document.clone();
    ArtworkLoaderDoubles loaders;
};
} // namespace tarvelo::test
