/*
 * Writes small maps of floats into a temporary package folder and checks what readLinearMap
 * returns, what it adds to the caller's byte counter and which sentence it fails with. MapFolder
 * builds the files, and its reference functions build the path and digest object that the reader
 * takes. Reads that succeed raise the counter by four bytes a float, while a refusal must leave it
 * as it was. The last test puts a FIFO in the folder and needs the reader to turn it down without
 * waiting on it.
 */
#include "skin/art/ArtPackage.h"
#include "skin/art/ArtTexts.h"
#include "skin/art/LinearMap.h"
#include "support/FailureText.h"
#include "support/FifoWatchdog.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitOptics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace tarvelo;
using skin::native::readLinearMap;
namespace text = skin::native::artText;

// The highest value the decoded counter may reach. The cases below sit just under, at and just
// over it.
constexpr std::uint64_t kBudget = skin::native::ArtPackage::kLoadDecodedBudget;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A package folder of kit-written maps of three floats, and a file beside the folder.
struct MapFolder
{
    // Declared before root, because members are initialised in this order and root is a path
    // inside temp.
    test::ScopedTempFolder temp;
    juce::File root = temp.file ("package");

    // Writes one valid map and the variants that each refusal needs. Only the link is checked for
    // success, by a throw, so a platform that can't create one fails the test here and not later
    // with a misleading reason.
    MapFolder()
    {
        root.createDirectory();
        put ("good.bin", { 0.25f, 0.0f, 4096.0f });
        put ("minus-zero.bin", { 1.0f, -0.0f, 2.0f });
        put ("minus-one.bin", { 1.0f, -1.0f, 2.0f });
        put ("nan.bin", { 1.0f, 2.0f, kNaN });
        put ("infinity.bin", { kInfinity, 1.0f, 2.0f });
        const auto good = skin::kit::writeLinearMap ({ 0.25f, 0.0f, 4096.0f });
        // Drops the last byte of a valid map, so the final float is incomplete while the digest,
        // taken from the short file itself, still matches.
        putBytes ("short.bin", juce::MemoryBlock (good.getData(), good.getSize() - 1));
        // Lies beside the package folder and is a valid map, so "../x" gets a true digest and can
        // be refused only for where it lies.
        temp.file ("x").replaceWithData (good.getData(), good.getSize());
        root.getChildFile ("folder.bin").createDirectory();
        if (! root.getChildFile ("good.bin").createSymbolicLink (root.getChildFile ("link.bin"), true))
            throw std::runtime_error ("no link");
    }

    void put (const char* name, const std::vector<float>& values) const { putBytes (name, skin::kit::writeLinearMap (values)); }

    void putBytes (const char* name, const juce::MemoryBlock& bytes) const
    {
        root.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
    }

    // {"path": path, "sha256": the digest of the file the path names from the package folder}
    [[nodiscard]] juce::var reference (const juce::String& path) const
    {
        // Hashes the bytes as they are on disk. A case built this way has a matching digest, so
        // its refusal must come from something else, such as a bad sample or the length.
        juce::MemoryBlock bytes;
        root.getChildFile (path).loadFileAsData (bytes);
        return referenceTo (path, skin::kit::sha256Of (bytes));
    }

    // Takes the digest as given, for paths that must not be hashed or for digests meant to be
    // wrong.
    static juce::var referenceTo (const juce::String& path, const juce::String& sha256)
    {
        // The returned var takes shared ownership of this reference-counted object, so there is no
        // delete.
        auto* object = new juce::DynamicObject();
        object->setProperty ("path", path);
        object->setProperty ("sha256", sha256);
        return object;
    }
};

// One counter runs through two reads to show that the charge is added to it and doesn't replace
// it: 1000 + 3 * 4 = 1012, then 1012 + 12 = 1024.
TEST (LinearMap, ReadsTheFloatsInOrderAndChargesTheirBytes)
{
    const MapFolder maps;
    std::uint64_t decoded = 1000;
    EXPECT_EQ (readLinearMap (maps.root, maps.reference ("good.bin"), 3, decoded), (std::vector<float> { 0.25f, 0.0f, 4096.0f }));
    EXPECT_EQ (decoded, 1012u);

    const auto minusZero = readLinearMap (maps.root, maps.reference ("minus-zero.bin"), 3, decoded);
    ASSERT_EQ (minusZero.size(), 3u);
    // Looks at the sign bit because -0.0f == 0.0f, so an equality test would pass even if the sign
    // were lost.
    EXPECT_TRUE (std::signbit (minusZero[1]));
    EXPECT_EQ (decoded, 1024u);

    // Up to the budget exactly.
    decoded = kBudget - 12;
    EXPECT_NO_THROW (readLinearMap (maps.root, maps.reference ("good.bin"), 3, decoded));
    EXPECT_EQ (decoded, kBudget);
}

TEST (LinearMap, RefusalsLeaveTheCounterUnchanged)
{
    const MapFolder maps;
    const auto good = maps.reference ("good.bin");
    // The right digest in capitals. Its refusal shows that the comparison is case-sensitive.
    const auto upper = MapFolder::referenceTo ("good.bin", good["sha256"].toString().toUpperCase());
    // Names a real file with its true digest, so the form of the path is the one thing left to
    // refuse.
    const auto absolute = MapFolder::referenceTo (maps.root.getChildFile ("good.bin").getFullPathName(), good["sha256"]);
    struct Case
    {
        const char* name;
        juce::var reference;
        std::uint64_t count;
        // Starting value of the counter, and also the value it must still hold after the refusal.
        std::uint64_t decodedBefore;
        const char* failure;
    };
    // Each row spoils one thing and keeps the rest valid where it can; the link, for example,
    // leads to good.bin and carries its digest. The oversized count also disagrees with the file's
    // length, yet the budget sentence is expected, so that check has to come before the byte
    // count. With the counter at kBudget - 11 there are 11 bytes left for a map of 12. A counter
    // above the budget needs a row of its own, since budget minus counter would wrap to a huge
    // unsigned number.
    const Case cases[] = {
        { "upper-case digest", upper, 3, 0, text::kLinearMapSha256Mismatch },
        { "a digest of another file", MapFolder::referenceTo ("good.bin", maps.reference ("nan.bin")["sha256"]), 3, 0,
          text::kLinearMapSha256Mismatch },
        { "no digest", MapFolder::referenceTo ("good.bin", {}), 3, 0, text::kLinearMapSha256Mismatch },
        { "minus one", maps.reference ("minus-one.bin"), 3, 0, text::kInvalidOpticalSample },
        { "NaN", maps.reference ("nan.bin"), 3, 0, text::kInvalidOpticalSample },
        { "plus infinity", maps.reference ("infinity.bin"), 3, 0, text::kInvalidOpticalSample },
        { "one byte short", maps.reference ("short.bin"), 3, 0, text::kLinearMapByteCount },
        { "one float more than the file", good, 4, 0, text::kLinearMapByteCount },
        { "../x", maps.reference ("../x"), 3, 0, text::kLinearMapOutsidePackage },
        { "missing", MapFolder::referenceTo ("none.bin", good["sha256"]), 3, 0, text::kLinearMapOutsidePackage },
        { "a folder", MapFolder::referenceTo ("folder.bin", good["sha256"]), 3, 0, text::kLinearMapOutsidePackage },
        { "a link", MapFolder::referenceTo ("link.bin", good["sha256"]), 3, 0, text::kLinearMapOutsidePackage },
        { "an absolute path", absolute, 3, 0, text::kRelativeLinearMapPath },
        { "a Windows drive path", MapFolder::referenceTo ("C:/good.bin", good["sha256"]), 3, 0, text::kRelativeLinearMapPath },
        { "an empty path", MapFolder::referenceTo ("", good["sha256"]), 3, 0, text::kRelativeLinearMapPath },
        { "not an object", juce::var ("good.bin"), 3, 0, text::kRelativeLinearMapPath },
        { "a count above 134,217,728", good, skin::native::kMaxLinearMapFloats + 1, 0, text::kLinearMapBudgetExceeded },
        { "a counter below the budget by less than the map", good, 3, kBudget - 11, text::kLinearMapBudgetExceeded },
        { "a counter above the budget", good, 3, kBudget + 1, text::kLinearMapBudgetExceeded },
    };
    for (const auto& c : cases)
    {
        // A fresh copy for each row, so a charge made by one case can't shift the budget of the
        // next.
        auto decoded = c.decodedBefore;
        EXPECT_EQ (test::failureOf ([&] { (void) readLinearMap (maps.root, c.reference, c.count, decoded); }), c.failure) << c.name;
        EXPECT_EQ (decoded, c.decodedBefore) << c.name;
    }
}

// Opening a FIFO for reading normally waits until a writer opens it, so a reader that opened the
// path before looking at its kind could hang here.
TEST (LinearMap, AFifoNamedAsAMapIsRefusedWithoutBlocking)
{
    const MapFolder maps;
    const test::ScopedFifo fifo (maps.root.getChildFile ("pipe.bin"));
    // Without the pipe the path would just be a missing file, which gives the same sentence, and
    // the test would prove nothing.
    ASSERT_TRUE (fifo.exists());
    std::string failure;
    EXPECT_TRUE (test::returnsWithoutBlocking (fifo, [&] {
        std::uint64_t decoded = 0;
        // "0" can't be a SHA-256 digest, yet the sentence expected below is the one about the
        // package, so the kind of file must be settled before any digest is compared.
        failure = test::failureOf ([&] { (void) readLinearMap (maps.root, MapFolder::referenceTo ("pipe.bin", "0"), 3, decoded); });
    }));
    EXPECT_EQ (failure, text::kLinearMapOutsidePackage);
}
} // namespace
