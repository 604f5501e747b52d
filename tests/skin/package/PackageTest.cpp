/*
 * Checks what a loaded Package holds, how it picks and draws frames, how it counts its decoded
 * bytes, and what a failed load leaves behind. Most tests fill a KitSkinPackage, change its
 * writer, call write() and then load() or loadFailure(), so changes to the manifest come before
 * write(). The failure tests add a PackageCount, which counts packages through the process-wide
 * Package::hook, and wait for the destructions because these happen on the release thread.
 */
#include "skin/art/ArtPackage.h"
#include "skin/art/ArtTexts.h"
#include "skin/package/KeyboardArtCache.h"
#include "skin/package/PackageTexts.h"
#include "skin/package/SharedPackageCache.h"
#include "support/KitSkinPackage.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace
{
using namespace tarvelo;
using skin::native::Package;
using test::KitSkinPackage;
namespace text = skin::native::packageText;
namespace artText = skin::native::artText;

// Gives each frame a blank one-pixel image, since only the values matter to the choice. The frames
// keep the order of the list.
Package::Control controlWithFrames (std::initializer_list<float> values)
{
    Package::Control control;
    for (const auto value : values)
        control.frames.push_back ({ value, juce::Image (juce::Image::ARGB, 1, 1, true) });
    return control;
}

TEST (SkinPackage, FrameForTakesTheNearerFrameAndTiesToTheLower)
{
    const auto control = controlWithFrames ({ 0.0f, 0.5f, 1.0f });
    const auto inf = std::numeric_limits<float>::infinity();
    // 0.25 lies equally far from 0 and 0.5 and takes the lower; 0.26 is 0.24 from 0.5 and takes
    // that. The tied values are exact in binary, so rounding can't break a tie. Finite values
    // beyond the ends take the nearest end, but NaN and both infinities take the first frame, so
    // +inf differs from 7.
    for (const auto& [value, shown] : std::initializer_list<std::pair<float, float>> {
             { 0.25f, 0.0f }, { 0.26f, 0.5f }, { std::nanf (""), 0.0f }, { inf, 0.0f }, { -inf, 0.0f }, { 7.0f, 1.0f }, { -3.0f, 0.0f },
             { 0.5f, 0.5f }, { 0.75f, 0.5f }, { 0.76f, 1.0f }, { 1.0f, 1.0f } })
        EXPECT_EQ (control.frameFor (value)->value, shown) << value;
    // Without frames the result is null, so a caller has to check it before reading the value.
    EXPECT_EQ (Package::Control().frameFor (0.5f), nullptr);
}

// Counts the packages made by loads and destroyed, and can cancel.
class PackageCount
{
public:
    // The counters are static and keep the last test's numbers, so they are zeroed first. Doing it
    // after the hook is set could wipe an event already counted.
    PackageCount()
    {
        loads().store (0);
        destroyed().store (0);
        Package::hook.store (&record);
    }
    // Clears the hook instead of restoring an earlier one, so two of these must not overlap.
    ~PackageCount() { Package::hook.store (nullptr); }
    PackageCount (const PackageCount&) = delete;
    PackageCount& operator= (const PackageCount&) = delete;

    static std::atomic<int>& loads()
    {
        static std::atomic<int> count { 0 };
        return count;
    }
    static std::atomic<int>& destroyed()
    {
        static std::atomic<int> count { 0 };
        return count;
    }
    // Waits for the release thread to destroy count packages.
    static bool waitForDestroyed (int count)
    {
        // Gives up after 10'000 sleeps of at least 1 ms, so ten seconds or more. More destructions
        // than asked for also count as success.
        for (int i = 0; i < 10'000 && destroyed().load() < count; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return destroyed().load() >= count;
    }

private:
    // Static, as the hook is a plain function without an object, which is why the counters are
    // static too. Loads and destructions can arrive on different threads, hence the atomic add.
    static void record (Package::HookEvent event, std::thread::id)
    {
        (event == Package::HookEvent::load ? loads() : destroyed()).fetch_add (1);
    }
};

TEST (SkinPackage, LoadedPackageHoldsTheManifestsContents)
{
    KitSkinPackage p;
    p.addStandardContents();
    p.write();
    const auto package = p.load();
    EXPECT_EQ (package->id, "kit-skin");
    EXPECT_EQ (package->sourceSceneSha256, skin::kit::SkinManifestWriter::kSourceScene);
    EXPECT_EQ (package->mainManifestSha256, p.written.sha256);
    EXPECT_FALSE (package->proofOnly);
    EXPECT_EQ (package->canvasWidth, 384);
    EXPECT_EQ (package->canvasHeight, 218);
    ASSERT_EQ (package->controls.size(), 2u);
    const auto* second = package->findControl ("BU-301");
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->parameterIds, juce::StringArray ({ "osc2.level", "osc2.pan" }));
    EXPECT_EQ (juce::Rectangle<int> (second->x, second->y, second->width, second->height), juce::Rectangle<int> (130, 50, 30, 30));
    // An ASSERT, because frames[1] is read next and must exist.
    ASSERT_EQ (second->frames.size(), 3u);
    EXPECT_EQ (second->frames[1].value, 0.5f);
    EXPECT_EQ (second->frames[1].image.getPixelAt (3, 3).getRed(), 128); // its colour encodes 0.5
    EXPECT_EQ (package->findControl ("BU-999"), nullptr);
    ASSERT_NE (package->findDisplay ("display-main"), nullptr);
    EXPECT_EQ (package->findDisplay ("display-main")->width, 80);
    EXPECT_TRUE (package->foreground.isValid());
    // The standard contents have no keyboard, and that shows as a null pointer rather than an
    // empty keyboard.
    EXPECT_EQ (package->keyboard, nullptr);
    EXPECT_EQ (package->shaperStrength, 16.0f);
    EXPECT_TRUE (package->missingControlIds.isEmpty());
}

TEST (SkinPackage, DrawsBackgroundControlsAndForegroundAtTheirPlaces)
{
    KitSkinPackage p;
    p.addStandardContents();
    // Without a foreground, the last pixel check can show that drawForeground leaves the control
    // as it was drawn.
    p.writer.withoutForeground();
    p.write();
    const auto package = p.load();
    juce::Image canvas (juce::Image::ARGB, 384, 218, true);
    juce::Graphics g (canvas);
    package->drawBackground (g);
    EXPECT_EQ (canvas.getPixelAt (5, 5), package->background.getPixelAt (5, 5));
    EXPECT_TRUE (package->drawControl (g, "BU-300", 0.74f)); // nearer to 0.75 than to 0.5
    // Red is the frame's value times 255: 0.75 gives 191.25, stored as 191, where the 0.5 frame
    // would give 128.
    EXPECT_EQ (canvas.getPixelAt (110, 60).getRed(), 191);
    EXPECT_FALSE (package->drawControl (g, "BU-999", 0.5f));
    package->drawForeground (g); // none: draws nothing
    EXPECT_EQ (canvas.getPixelAt (110, 60).getRed(), 191);
}

TEST (SkinPackage, AProofPackageListsItsMissingControlsInManifestOrder)
{
    KitSkinPackage p;
    p.addStandardContents();
    p.writer.set ("proofOnly", true);
    // The standard contents supply BU-300 and BU-301, so BU-999 and BU-998 remain. They stand in
    // descending order here, so a sorted result would fail.
    p.writer.set ("requiredControlIds", juce::Array<juce::var> { "BU-999", "BU-300", "BU-998", "BU-301" });
    p.write();
    const auto package = p.load();
    EXPECT_TRUE (package->proofOnly);
    EXPECT_EQ (package->missingControlIds, juce::StringArray ({ "BU-999", "BU-998" }));
}

TEST (SkinPackage, ItsDecodedBytesAreArtFramesMapsAndKeyboard)
{
    KitSkinPackage p;
    p.addStandardContents();
    p.writer.useArtPackage();
    p.writer.addOptics (3);
    p.writer.addKeyboard();
    p.write();
    const auto package = p.load();

    // Opens the same art package separately, so that the expected sum comes from its chunks'
    // decoded lengths and not from the package under test.
    const skin::native::ArtPackage art (p.folder.file ("skin/art/skin.orartpk"), p.written.artPackageSha256, {},
                                        skin::native::ArtPackage::kLoadDecodedBudget);
    std::uint64_t artTotal = 0;
    for (const auto& chunk : art.getChunks())
        artTotal += std::uint64_t (chunk.decodedLength);
    // In bytes: foreground 334,848, a 9 by 3 lookup image 108, the mask 12,800, and two maps of 80
    // by 40 points with three 4-byte values each 76,800.
    const std::uint64_t foreground = 384 * 218 * 4, lut = 9 * 3 * 4, mask = 80 * 40 * 4, maps = 2 * 80 * 40 * 3 * 4;
    const auto keyboard = std::uint64_t (package->keyboard->decodedBytes);
    EXPECT_EQ (keyboard, 32u * 352 * 16 * 4);
    EXPECT_EQ (package->decodedArtworkBytes, artTotal + foreground + lut + mask + maps + keyboard);

    // Type ids are compared because createType() returns a new object each time, so pointers would
    // never match.
    const auto software = juce::SoftwareImageType().getTypeID();
    EXPECT_EQ (package->background.getFormat(), juce::Image::RGB); // the decoder's opaque image
    EXPECT_EQ (package->controls[0].frames[2].image.getFormat(), juce::Image::RGB);
    for (const auto* image : { &package->foreground, &package->glassLut, &package->glassPlanes[0].mask })
    {
        EXPECT_EQ (image->getFormat(), juce::Image::ARGB);
        EXPECT_EQ (image->getPixelData()->createType()->getTypeID(), software);
    }
    ASSERT_EQ (package->glassPlanes.size(), 1u);
    EXPECT_EQ (package->glassPlanes[0].reflection.size(), 80u * 40 * 3);
    EXPECT_EQ (package->lutSize, 3);
}

TEST (SkinPackage, ACancelAmongTheFramesEndsTheLoadAndFreesWhatWasBuilt)
{
    const test::ScopedWatchdog watchdog ("the cancelled loads", 30'000);
    KitSkinPackage p;
    p.addStandardContents();
    p.write();
    const PackageCount count;
    // The check answers false for the first allowed calls and true after that, so 3 cancels at the
    // fourth call.
    for (const int allowed : { 3, 5, 8 }) // the cancel points before and among the frames
    {
        int calls = 0;
        EXPECT_EQ (p.loadFailure ([&] { return ++calls > allowed; }), artText::kObsoleteSkinLoad) << allowed;
    }
    // Each cancelled load had already made its package, so three destructions must follow.
    EXPECT_EQ (PackageCount::loads().load(), 3);
    EXPECT_TRUE (PackageCount::waitForDestroyed (3)); // no package left
}

TEST (SkinPackage, ARefusedManifestChangesNothingElse)
{
    const test::ScopedWatchdog watchdog ("the refused loads", 30'000);
    KitSkinPackage kept;
    kept.addStandardContents();
    kept.writer.addKeyboard();
    kept.write();
    // Loaded before the counter is installed, so this package isn't counted, and held to the end
    // so that its keyboard stays alive in the cache.
    const auto held = kept.load();
    const auto before = skin::native::keyboardArtCache().digests();

    const PackageCount count;
    KitSkinPackage refused;
    refused.addStandardContents();
    // Another label gives the keyboard manifest another digest. With the same one, an unchanged
    // digest list would prove nothing.
    refused.writer.addKeyboard().set ("label", "another keyboard");
    // The second control normally starts at x 130; 129 makes it overlap its neighbour by one
    // column.
    refused.writer.set ("controls/1/bounds", juce::Array<juce::var> { 129, 50, 30, 30 });
    refused.write();
    EXPECT_EQ (refused.loadFailure(), text::kOverlappingControls);
    EXPECT_EQ (skin::native::keyboardArtCache().digests(), before);
    EXPECT_TRUE (PackageCount::waitForDestroyed (1));

    // A failure after the keyboard is read leaves no art of it alive.
    KitSkinPackage late;
    late.addStandardContents();
    late.writer.addKeyboard().set ("label", "a late keyboard");
    late.writer.addControl ("BU-302", { 100, 780, 60, 60 }, 2);
    late.write();
    EXPECT_EQ (late.loadFailure(), text::kKeyboardOverlapsControl);
    // The count runs on from the refused load above, so two means that both failed packages are
    // gone.
    EXPECT_TRUE (PackageCount::waitForDestroyed (2));
    // A digest may stay listed after its art has died; what counts is that find() no longer
    // returns any art for it. The kept keyboard is passed over because held still owns it.
    for (const auto& digest : skin::native::keyboardArtCache().digests())
        if (digest != held->keyboard->manifestSha256)
        {
            const std::lock_guard<std::mutex> lock (skin::native::keyboardArtCache().mutex);
            EXPECT_EQ (skin::native::keyboardArtCache().find (digest), nullptr);
        }
}
} // namespace
