/*
 * Builds effects package sources as var trees and writes them to disk, where the digest of one
 * file becomes a field of the next. Text goes through writeFixtureText, which returns the digest
 * of the bytes it wrote, so a referenced file is written before the document that names it.
 * writeSharedPedalLayout runs the full chain: view files, the Silver descriptor that lists them,
 * then the Ember descriptor that carries the Silver digest.
 */
#include "tools/skinkit/FxSourceWriter.h"

#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"

#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
constexpr int kPedals = 5;
constexpr int kViews = 5;

juce::var arrayOf (juce::Array<juce::var> items)
{
    return juce::var (std::move (items));
}
} // namespace

juce::var compositeSourceManifest()
{
    // Two characters 32 times give the 64 hex digits of a SHA-256; no image file is written to
    // match it.
    const auto image = juce::String::repeatedString ("b2", 32);
    return objectOf ({
        { "schema", "quorvane-native-effects-composite-source/v1" },
        { "constituents",
          arrayOf ({ objectOf ({ { "id", "scene-main" }, { "kind", "scene" }, { "sha256", kSceneSha256 } }),
                     objectOf ({ { "id", "delay.png" }, { "kind", "image" }, { "sha256", image } }) }) },
        { "parts",
          arrayOf ({ objectOf ({ { "id", "pedal-delay" },
                                 { "sourceSceneSha256", kSceneSha256 },
                                 { "constituentIds", arrayOf ({ "scene-main", "delay.png" }) } }) }) },
    });
}

juce::String writeFixtureText (const juce::File& file, const juce::String& text)
{
    // The byte count leaves out the string's terminating zero, so neither the file nor the digest
    // includes it.
    const juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (! file.getParentDirectory().createDirectory() || ! file.replaceWithData (bytes.getData(), bytes.getSize()))
        throw std::invalid_argument ("cannot write " + file.getFullPathName().toStdString());
    return sha256Of (bytes);
}

juce::var writeCompositeSource (const juce::File& root, const juce::String& relativePath, const juce::var& manifest)
{
    const auto sha256 = writeFixtureText (root.getChildFile (relativePath), jsonText (manifest));
    return objectOf ({ { "manifest", relativePath }, { "sha256", sha256 } });
}

juce::var writePedalViews (const juce::File& folder)
{
    juce::Array<juce::var> pedals;
    for (int p = 0; p < kPedals; ++p)
    {
        juce::Array<juce::var> views;
        for (int v = 0; v < kViews; ++v)
        {
            const auto path = "pedals/" + juce::String (p) + "/view-" + juce::String (v) + ".json";
            // The number runs from 0 to 24 (pedal 2, view 3 gives 13), so no two views share a
            // text or a digest.
            const auto sha256 = writeFixtureText (folder.getChildFile (path), "{\"view\": \"" + juce::String (p * kViews + v) + "\"}");
            views.add (objectOf ({ { "manifest", path }, { "sha256", sha256 } }));
        }
        pedals.add (objectOf ({ { "engineSlot", p }, { "views", arrayOf (views) } }));
    }
    return arrayOf (pedals);
}

juce::var groundedDescriptor (const char* idPrefix, const juce::var& pedals)
{
    return objectOf ({
        { "schema", "quorvane-native-effects-skin/v3" },
        { "id", juce::String (idPrefix) + "-fx" },
        { "reorderPresentation", "grounded-marker-v1" },
        { "canvas", objectOf ({ { "width", 1600 }, { "height", 900 } }) },
        { "pedals", pedals },
    });
}

SharedPedalLayout writeSharedPedalLayout (const juce::File& skinsRoot)
{
    SharedPedalLayout layout;
    layout.silverEffects = skinsRoot.getChildFile ("silver-console/effects");
    layout.emberEffects = skinsRoot.getChildFile ("ember-walnut/effects");
    layout.pedals = writePedalViews (layout.silverEffects);
    layout.silverDescriptor = groundedDescriptor ("silver-console", layout.pedals);
    // This file must be final before the Ember descriptor is built; a later change would leave
    // effectsSha256 there out of date.
    layout.silverSha256 = writeFixtureText (layout.silverEffects.getChildFile ("effects.json"), jsonText (layout.silverDescriptor));
    // The pedal paths are relative to the Silver folder, and no view is written under Ember. JUCE
    // vars share arrays and objects by reference, so an edit inside the pedals of one descriptor
    // also shows in the other and in layout.pedals.
    layout.emberDescriptor = groundedDescriptor ("ember-walnut", layout.pedals);
    setAtPath (layout.emberDescriptor, "pedalAssetSource",
               objectOf ({ { "skin", "silver-console" }, { "effectsSha256", layout.silverSha256 } }));
    writeFixtureText (layout.emberEffects.getChildFile ("effects.json"), jsonText (layout.emberDescriptor));
    return layout;
}
} // namespace tarvelo::skin::kit
