/*
 * Runs the choice of a pedal folder and the proof of pedal views against real folders written
 * under a temporary base. The resolver either returns a folder or throws, and a helper turns both
 * into one string, so tables of cases can compare paths and refusals alike. Most cases start from
 * a valid layout and alter one thing, such as a descriptor field, a folder name, a file or a link.
 * Where the installed skins root matters, a scoped environment variable sets or clears it, so the
 * machine's own setting does not decide the result.
 */
#include "skin/effects/SharedPedals.h"

#include "content/ExpansionSkinFolders.h"
#include "support/ScopedEnvironment.h"
#include "tools/skinkit/FxSourceWriter.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

namespace
{
using namespace tarvelo::skin::native;
namespace kit = tarvelo::skin::kit;
using tarvelo::test::ScopedEnvironment;

// Expected when no candidate folder holds pedal views that match the descriptor.
constexpr const char* kDifferentVersion
    = "This skin uses pedal artwork from a different QUORVANE version. Update QUORVANE or reinstall the skin.";

// Catches std::runtime_error and what derives from it; another exception leaves the helper and
// fails the test.
std::string outcomeOf (const juce::File& packageRoot, const juce::var& descriptor)
{
    try
    {
        return resolvePedalRoot (packageRoot, descriptor).getFullPathName().toStdString();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
}

std::string pathOf (const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

// The link must not exist yet, or symlink fails. An ASSERT in a helper ends only the helper, so
// the calling test is marked as failed but runs on.
void linkTo (const juce::File& target, const juce::File& link)
{
    ASSERT_EQ (symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
}

// The source names silver-console whatever the prefix is, so a test can pair another skin's id
// with a Silver source.
juce::var builtinDescriptor (const char* idPrefix, const juce::var& pedals)
{
    auto descriptor = kit::groundedDescriptor (idPrefix, pedals);
    kit::setAtPath (descriptor, "pedalAssetSource", kit::objectOf ({ { "location", "builtin" }, { "skin", "silver-console" } }));
    return descriptor;
}

class SharedPedalsTest : public ::testing::Test
{
public:
    juce::TemporaryFile temporary;
    juce::File base;

    // The temporary name is used as a folder here, not as a file.
    void SetUp() override { ASSERT_TRUE ((base = temporary.getFile()).createDirectory()); }
    // The folder has contents by now, which TemporaryFile would not remove by itself.
    void TearDown() override { base.deleteRecursively(); }
};

TEST_F (SharedPedalsTest, WithoutSourceThePackageRootHoldsThePedals)
{
    // Neither this folder nor any pedal is written: without a source the root is returned without
    // a look at its contents.
    const auto root = base.getChildFile ("effects");
    EXPECT_EQ (outcomeOf (root, kit::groundedDescriptor ("silver-console", juce::var())), pathOf (root));
}

TEST_F (SharedPedalsTest, BuiltinSourcePrefersInstalledPedalsThenFallsBack)
{
    const auto skins = base.getChildFile ("installed");
    const auto installed = skins.getChildFile ("silver-console/effects");
    const auto pedals = kit::writePedalViews (installed);
    const auto package = base.getChildFile ("expansion/silver-console/effects");
    // The same views as in the installed folder, so both candidates match one descriptor and only
    // the order of preference decides.
    kit::writePedalViews (package);
    const ScopedEnvironment skinRoot (tarvelo::skin::kSkinRootVariable, pathOf (skins));
    const auto descriptor = builtinDescriptor ("silver-console", pedals);

    EXPECT_EQ (outcomeOf (package, descriptor), pathOf (installed));
    // The installed package itself is checked against its own folder only.
    EXPECT_EQ (outcomeOf (installed, descriptor), pathOf (installed));

    const auto view = installed.getChildFile ("pedals/2/view-3.json");
    const auto text = view.loadFileAsString();
    // Changes one character and keeps the length, so the file is still there at its old size and
    // only its digest gives it away.
    ASSERT_TRUE (view.replaceWithText (text.replaceSection (2, 1, "W")));
    EXPECT_EQ (outcomeOf (package, descriptor), pathOf (package));
    // With the installed folder as the package root there is no second folder to fall back on.
    EXPECT_EQ (outcomeOf (installed, descriptor), kDifferentVersion);

    // A single missing view is enough to rule the package out, and the installed copy is still the
    // altered one.
    ASSERT_TRUE (package.getChildFile ("pedals/4/view-4.json").deleteFile());
    EXPECT_EQ (outcomeOf (package, descriptor), kDifferentVersion);
}

TEST_F (SharedPedalsTest, BuiltinCandidateNeedsAnAbsoluteSkinRoot)
{
    const auto package = base.getChildFile ("silver-console/effects");
    const auto pedals = kit::writePedalViews (package);
    // A relative root is no error in itself: it adds no candidate, and the package's own pedals
    // decide both results below.
    const ScopedEnvironment skinRoot (tarvelo::skin::kSkinRootVariable, std::string ("relative/skins"));
    EXPECT_EQ (outcomeOf (package, builtinDescriptor ("silver-console", pedals)), pathOf (package));
    ASSERT_TRUE (package.getChildFile ("pedals/0/view-0.json").deleteFile());
    EXPECT_EQ (outcomeOf (package, builtinDescriptor ("silver-console", pedals)), kDifferentVersion);
}

TEST_F (SharedPedalsTest, BuiltinSourceRequiresTheSilverGroundedLayout)
{
    const auto package = base.getChildFile ("silver-console/effects");
    const auto pedals = kit::writePedalViews (package);
    // With the variable unset no installed skin can answer, and the package's own views are
    // intact, so each refusal below comes from the descriptor.
    const ScopedEnvironment skinRoot (tarvelo::skin::kSkinRootVariable, std::nullopt);
    // Builds a new descriptor for each row because the edit is made in place.
    const auto edited = [&] (const char* path, const juce::var& value) {
        auto descriptor = builtinDescriptor ("silver-console", pedals);
        kit::setAtPath (descriptor, path, value);
        return descriptor;
    };
    // The first row has a foreign id with a Silver source, the fourth a Silver id with a foreign
    // source; both must be Silver. The last row keeps the right layout and fails only on the
    // number of pedals.
    const struct
    {
        const char* name;
        juce::var descriptor;
        const char* expected;
    } cases[] = {
        { "ember", builtinDescriptor ("ember-walnut", pedals), "Built-in pedal sharing requires the Silver grounded layout" },
        { "version 2", edited ("schema", "quorvane-native-effects-skin/v2"), "Built-in pedal sharing requires the Silver grounded layout" },
        { "translated", edited ("reorderPresentation", "translated-pedals-v1"), "Built-in pedal sharing requires the Silver grounded layout" },
        { "other skin", edited ("pedalAssetSource/skin", "ember-walnut"), "Built-in pedal sharing requires the Silver grounded layout" },
        { "four pedals", edited ("pedals", juce::Array<juce::var> { pedals[0], pedals[1], pedals[2], pedals[3] }),
          "FX needs all five pedal modules" },
    };
    for (const auto& row : cases)
        EXPECT_EQ (outcomeOf (package, row.descriptor), row.expected) << row.name;
}

TEST_F (SharedPedalsTest, NeighbouringSilverSource)
{
    const auto skins = base.getChildFile ("skins");
    const auto layout = kit::writeSharedPedalLayout (skins);
    const ScopedEnvironment skinRoot (tarvelo::skin::kSkinRootVariable, std::nullopt);
    EXPECT_EQ (outcomeOf (layout.emberEffects, layout.emberDescriptor), pathOf (layout.silverEffects));

    // Goes through JSON text to get a deep copy. Copies of a juce::var share the object behind
    // them, so a plain copy would carry one row's edit into the layout and the rows after it.
    const auto edited = [&] (const char* path, const juce::var& value) {
        auto descriptor = juce::JSON::parse (kit::jsonText (layout.emberDescriptor));
        kit::setAtPath (descriptor, path, value);
        return descriptor;
    };
    // Each copy breaks one part of the path: the first has the right parent with a wrong folder
    // name, the second the right folder name under a wrong parent.
    const auto renamed = skins.getChildFile ("ember-walnut/pedals");
    ASSERT_TRUE (layout.emberEffects.copyDirectoryTo (renamed));
    const auto otherParent = skins.getChildFile ("ember-oak/effects");
    ASSERT_TRUE (layout.emberEffects.copyDirectoryTo (otherParent));
    // A digest of the wrong length is refused for its form: "abc" has 3 characters. The upper-case
    // one passes that check and then fails the comparison, which minds case. A canvas width of
    // 1601 leaves the Silver file and its digest intact, so only the comparison of the two
    // descriptors can refuse it.
    const struct
    {
        const char* name;
        juce::File root;
        juce::var descriptor;
        const char* expected;
    } cases[] = {
        { "folder not effects", renamed, layout.emberDescriptor, "Shared pedals require the Ember grounded package layout" },
        { "parent not ember-walnut", otherParent, layout.emberDescriptor, "Shared pedals require the Ember grounded package layout" },
        { "translated", layout.emberEffects, edited ("reorderPresentation", "translated-pedals-v1"),
          "Shared pedals require the Ember grounded package layout" },
        { "silver id", layout.emberEffects, edited ("id", "silver-console-fx"), "Shared pedals require the Ember grounded package layout" },
        { "other skin", layout.emberEffects, edited ("pedalAssetSource/skin", "ember-walnut"), "Invalid shared pedal source" },
        { "short digest", layout.emberEffects, edited ("pedalAssetSource/effectsSha256", "abc"), "Invalid shared pedal source" },
        { "upper-case digest", layout.emberEffects, edited ("pedalAssetSource/effectsSha256", layout.silverSha256.toUpperCase()),
          "Shared pedal descriptor hash mismatch" },
        { "canvas differs", layout.emberEffects, edited ("canvas/width", 1601), "Shared pedal bindings or source identity differ" },
    };
    for (const auto& row : cases)
        EXPECT_EQ (outcomeOf (row.root, row.descriptor), row.expected) << row.name;
}

TEST_F (SharedPedalsTest, SilverPedalsDifferingInKeyOrderDiffer)
{
    const auto skins = base.getChildFile ("skins");
    auto layout = kit::writeSharedPedalLayout (skins);
    auto reordered = juce::JSON::parse (kit::jsonText (layout.pedals));
    const auto first = reordered[0];
    // The values stay the same and only the order of the two keys changes, views now coming before
    // engineSlot.
    reordered.getArray()->set (0, kit::objectOf ({ { "views", first["views"] }, { "engineSlot", first["engineSlot"] } }));
    const auto silver = kit::groundedDescriptor ("silver-console", reordered);
    const auto sha256 = kit::writeFixtureText (layout.silverEffects.getChildFile ("effects.json"), kit::jsonText (silver));
    // The Ember side must learn the new digest; with the old one the result would be a hash
    // mismatch and the key order would never be compared.
    kit::setAtPath (layout.emberDescriptor, "pedalAssetSource/effectsSha256", sha256);
    EXPECT_EQ (outcomeOf (layout.emberEffects, layout.emberDescriptor), "Shared pedal bindings or source identity differ");

    auto sharing = silver;
    kit::setAtPath (sharing, "pedalAssetSource", kit::objectOf ({ { "location", "builtin" } }));
    kit::setAtPath (layout.emberDescriptor, "pedalAssetSource/effectsSha256",
                    kit::writeFixtureText (layout.silverEffects.getChildFile ("effects.json"), kit::jsonText (sharing)));
    EXPECT_EQ (outcomeOf (layout.emberEffects, layout.emberDescriptor), "Shared pedal bindings or source identity differ");
}

TEST_F (SharedPedalsTest, SilverSourceMustStayInTheSkinsRoot)
{
    const auto skins = base.getChildFile ("skins");
    const auto layout = kit::writeSharedPedalLayout (base.getChildFile ("elsewhere"));
    const auto ember = skins.getChildFile ("ember-walnut/effects");
    ASSERT_TRUE (layout.emberEffects.copyDirectoryTo (ember));
    // The Ember folder is a real copy inside the skins root, while its Silver neighbour is a link
    // that leads out of it.
    linkTo (base.getChildFile ("elsewhere/silver-console"), skins.getChildFile ("silver-console"));
    EXPECT_EQ (outcomeOf (ember, layout.emberDescriptor), "Shared pedal source escapes skin root");

    // Removes the link and not the folder it points to. A neighbour that is missing altogether
    // gets the same refusal as one that escapes.
    ASSERT_TRUE (skins.getChildFile ("silver-console").deleteFile());
    EXPECT_EQ (outcomeOf (ember, layout.emberDescriptor), "Shared pedal source escapes skin root");
    // A real folder inside the root passes the location check, so the refusal moves on to the
    // descriptor, which is not there.
    ASSERT_TRUE (skins.getChildFile ("silver-console/effects").createDirectory());
    EXPECT_EQ (outcomeOf (ember, layout.emberDescriptor), "Shared pedal descriptor missing or oversized");

    // The whole skins root reached through a link is canonicalised alike and still accepted.
    const auto linkedSkins = base.getChildFile ("linked-skins");
    const auto real = kit::writeSharedPedalLayout (base.getChildFile ("real"));
    linkTo (base.getChildFile ("real"), linkedSkins);
    // The result keeps the caller's spelling through the link; the canonical paths serve the check
    // and are not returned.
    EXPECT_EQ (outcomeOf (linkedSkins.getChildFile ("ember-walnut/effects"), real.emberDescriptor),
               pathOf (linkedSkins.getChildFile ("silver-console/effects")));
}

TEST_F (SharedPedalsTest, PedalViewsAreProvedWithoutFollowingLinks)
{
    const auto folder = base.getChildFile ("silver-console/effects");
    const auto pedals = kit::writePedalViews (folder);
    EXPECT_TRUE (hasPedalViews (pedals, folder));
    EXPECT_FALSE (hasPedalViews (pedals, juce::File()));
    EXPECT_FALSE (hasPedalViews (pedals, base.getChildFile ("missing")));

    const auto edited = [&] (const char* path, const juce::var& value) {
        auto copy = juce::JSON::parse (kit::jsonText (pedals));
        kit::setAtPath (copy, path, value);
        return copy;
    };
    // This path leads to the right file with the right digest, so it is the ".." in it that is
    // refused. The next line does the same with an absolute path.
    EXPECT_FALSE (hasPedalViews (edited ("0/views/1/manifest", "pedals/0/../0/view-1.json"), folder));
    EXPECT_FALSE (hasPedalViews (edited ("0/views/1/manifest", folder.getChildFile ("pedals/0/view-1.json").getFullPathName()), folder));
    // The one view left is valid; the list is refused because it is incomplete.
    EXPECT_FALSE (hasPedalViews (edited ("0/views", juce::Array<juce::var> { pedals[0]["views"][0] }), folder));

    const auto linkedFolder = base.getChildFile ("linked-effects");
    linkTo (folder, linkedFolder);
    // A link as the folder itself is refused, although the views behind it are the ones just
    // accepted.
    EXPECT_FALSE (hasPedalViews (pedals, linkedFolder));

    const auto view = folder.getChildFile ("pedals/3/view-2.json");
    const auto moved = base.getChildFile ("view-2.json");
    ASSERT_TRUE (view.moveFileTo (moved));
    // The link leads to the very same bytes, so a check that followed it would find a matching
    // digest.
    linkTo (moved, view);
    EXPECT_FALSE (hasPedalViews (pedals, folder));
    // The link has to go first to free the name for the real file; the check after it shows that
    // nothing but the link was at fault.
    ASSERT_TRUE (view.deleteFile() && moved.moveFileTo (view));
    EXPECT_TRUE (hasPedalViews (pedals, folder));

    // The limit itself is still allowed and one byte more is not.
    const std::size_t sizes[] = { kMaxPedalViewBytes, kMaxPedalViewBytes + 1 };
    for (const auto size : sizes)
    {
        juce::MemoryBlock bytes (size, true);
        ASSERT_TRUE (view.replaceWithData (bytes.getData(), bytes.getSize()));
        // The digest is taken from the new bytes, so size is all that can fail. A block of zeros
        // is not JSON, yet it is accepted at the limit: the proof does not parse the view.
        const auto big = edited ("3/views/2/sha256", kit::sha256Of (bytes));
        EXPECT_EQ (hasPedalViews (big, folder), size == kMaxPedalViewBytes) << size;
    }
}
} // namespace
