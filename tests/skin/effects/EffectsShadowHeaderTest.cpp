#include "skin/OrderPngDecoder.h"
#include "support/EffectsV1Fixture.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/KitPng.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

// A shadow's PNG header must state the shadow's bounds before anything is decoded: a small,
// valid file may describe an image of gigabytes.
namespace tarvelo::skin::native
{
namespace
{
constexpr std::uint32_t kHugeSide = 12'000;

// In the sanitizer build the resident size also counts ASan's shadow memory and quarantine, and
// JUCE 7's GIF reader indexes before its buffer on its first code read, which UBSan stops at.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// An RGBA PNG of side × side transparent pixels, one zlib stream of zero rows: a few hundred KB.
juce::MemoryBlock compressibleHugePng (std::uint32_t side)
{
    juce::MemoryOutputStream idat;
    {
        juce::GZIPCompressorOutputStream zlib (idat, 9);
        const juce::HeapBlock<char> row (std::size_t (side) * 4 + 1, true);
        for (std::uint32_t y = 0; y < side; ++y)
            zlib.write (row.get(), std::size_t (side) * 4 + 1);
    }
    juce::MemoryOutputStream png;
    const std::uint8_t signature[8] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    png.write (signature, sizeof signature);
    std::uint8_t ihdr[13] {};
    for (int i = 0; i < 2; ++i)
    {
        ihdr[4 * i + 0] = std::uint8_t (side >> 24);
        ihdr[4 * i + 1] = std::uint8_t (side >> 16);
        ihdr[4 * i + 2] = std::uint8_t (side >> 8);
        ihdr[4 * i + 3] = std::uint8_t (side);
    }
    ihdr[8] = 8; // bit depth
    ihdr[9] = 6; // RGBA
    kit::writePngChunk (png, "IHDR", ihdr, sizeof ihdr);
    kit::writePngChunk (png, "IDAT", idat.getData(), idat.getDataSize());
    kit::writePngChunk (png, "IEND", nullptr, 0);
    return png.getMemoryBlock();
}

// A GIF89a of side × side pixels whose colour 0 is transparent; LZW codes of 3 bits, the table
// cleared after every second pixel so the code width never grows.
juce::MemoryBlock transparentGif (int side)
{
    juce::MemoryOutputStream gif;
    gif.write ("GIF89a", 6);
    gif.writeShort (short (side));
    gif.writeShort (short (side));
    const std::uint8_t screen[] { 0x80, 0, 0, 0, 0, 0, 255, 255, 255 }; // two global colours
    gif.write (screen, sizeof screen);
    const std::uint8_t control[] { 0x21, 0xF9, 4, 0x01, 0, 0, 0, 0 };  // colour 0 transparent
    gif.write (control, sizeof control);
    gif.writeByte (0x2C);
    gif.writeShort (0);
    gif.writeShort (0);
    gif.writeShort (short (side));
    gif.writeShort (short (side));
    gif.writeByte (0);
    gif.writeByte (2); // minimum code size

    std::vector<std::uint8_t> data;
    std::uint32_t bits = 0;
    int count = 0;
    const auto put = [&] (std::uint32_t code) {
        bits |= code << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            data.push_back (std::uint8_t (bits & 0xFF));
    };
    constexpr std::uint32_t kClear = 4, kEnd = 5;
    for (int i = 0; i < side * side; ++i)
    {
        if (i % 2 == 0)
            put (kClear);
        put (std::uint32_t ((i / side + i) % 2));
    }
    put (kEnd);
    if (count > 0)
        data.push_back (std::uint8_t (bits & 0xFF));
    for (std::size_t at = 0; at < data.size(); at += 255)
    {
        const auto n = std::min<std::size_t> (255, data.size() - at);
        gif.writeByte (char (n));
        gif.write (data.data() + at, n);
    }
    gif.writeByte (0);
    gif.writeByte (0x3B);
    return gif.getMemoryBlock();
}

std::uint64_t residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * std::uint64_t (sysconf (_SC_PAGESIZE));
}

class EffectsShadowHeader : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fixture = new test::EffectsV1Fixture();
        fixture->writer.addShadows();
        fixture->write();
    }
    static void TearDownTestSuite()
    {
        delete fixture;
        fixture = nullptr;
    }

    // The first shadow of the delay pedal replaced by the file, with the bounds given.
    static void useFirstShadow (const juce::MemoryBlock& bytes, const char* name, juce::Rectangle<int> bounds)
    {
        const auto folder = fixture->written.descriptor.getParentDirectory();
        ASSERT_TRUE (folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize()));
        auto& writer = fixture->writer;
        writer.clearEdits();
        writer.set ("pedals/0/shadowBySlot/0/path", name);
        writer.set ("pedals/0/shadowBySlot/0/sha256", kit::sha256Of (bytes));
        writer.remove ("pedals/0/shadowBySlot/0/bounds");
        writer.set ("pedals/0/shadowBySlot/0/bounds", kit::integerArray ({ bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight() }));
        fixture->rewrite();
    }

    static inline test::EffectsV1Fixture* fixture = nullptr;
};
} // namespace

TEST_F (EffectsShadowHeader, AHugeCompressiblePngIsRefusedWithoutDecoding)
{
    const juce::Rectangle<int> bounds { 0, 0, 100, 100 };
    // The same read refused at the same shadow by a small file of another size: what the pedal
    // packages decode before the shadow is reached.
    useFirstShadow (kit::writePng (kit::drawPattern (10, 10, 5, false)), "small.png", bounds);
    const auto before = pngDecodeCalls();
    ASSERT_EQ (fixture->loadFailure(), "Invalid FX shadow alpha image");
    const auto decodesUpToTheShadow = pngDecodeCalls() - before;

    const auto huge = compressibleHugePng (kHugeSide);
    ASSERT_LT (huge.getSize(), std::size_t (2 * 1024 * 1024));
    useFirstShadow (huge, "huge.png", bounds);
    const auto resident = residentBytes();
    const auto decodes = pngDecodeCalls();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_EQ (fixture->loadFailure(), "Invalid FX shadow alpha image");
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    EXPECT_EQ (pngDecodeCalls() - decodes, decodesUpToTheShadow);
    const auto grown = residentBytes() > resident ? residentBytes() - resident : 0;
    if (! kSanitized)
        EXPECT_LT (grown, std::uint64_t (10 * 1024 * 1024));
    RecordProperty ("refusalMilliseconds", juce::String (elapsed, 2).toStdString());
    RecordProperty ("pngBytes", int (huge.getSize()));
}

TEST_F (EffectsShadowHeader, AGifWithTransparencyIsRefused)
{
    const auto gif = transparentGif (8);
    if (! kSanitized)
    {
        juce::MemoryInputStream in (gif, false);
        const auto decoded = juce::GIFImageFormat().decodeImage (in);
        ASSERT_TRUE (decoded.isValid()); // a real GIF with transparency the framework's loaders would take
        ASSERT_EQ (decoded.getWidth(), 8);
    }
    useFirstShadow (gif, "shadow.gif", { 0, 0, 8, 8 });
    EXPECT_EQ (fixture->loadFailure(), "Invalid FX shadow alpha image");
}

TEST_F (EffectsShadowHeader, ShadowsWithAlphaOfEveryPngFormPass)
{
    kit::PngOptions withTrns;
    withTrns.colour = kit::PngColour::rgb8;
    withTrns.addTrns = true;
    kit::PngOptions interlaced;
    interlaced.adam7 = true;
    const std::vector<std::pair<const char*, kit::PngOptions>> forms {
        { "rgba8", {} },
        { "rgba16", { kit::PngColour::rgba16 } },
        { "palette with tRNS", { kit::PngColour::palette8 } },
        { "rgb with tRNS", withTrns },
        { "interlaced", interlaced },
    };
    for (const auto& [name, options] : forms)
    {
        useFirstShadow (kit::writePng (kit::drawPattern (12, 9, 9, false), options), "form.png", { 0, 0, 12, 9 });
        EXPECT_EQ (fixture->loadFailure(), "") << name;
    }
}
} // namespace tarvelo::skin::native
