/*
 * Stages in-memory sources into temporary folders with stageSkinResource and checks the return
 * value, the error text and what is left on disk. Ledger rows start from rowFor, which measures
 * the bytes themselves, so a success proves the copy and a fault case has one chosen thing wrong.
 * The sizes and cancel points rest on a copy step of 65536 bytes.
 */
#include "presets/BankSkinStaging.h"

#include "content/integrity/Sha256Digests.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
// Byte i is i * 31 + 7 modulo 256, so the block starts 7, 38, 69. The values repeat only after 256
// bytes, so a copy shifted by less than that differs.
juce::MemoryBlock patternBytes (size_t size)
{
    juce::MemoryBlock block (size);
    for (size_t i = 0; i < size; ++i)
        block[i] = char (i * 31 + 7);
    return block;
}

FileLedgerEntry rowFor (const juce::MemoryBlock& bytes, const juce::String& path = "art/panel.png")
{
    return { path, sha256HexOfMemoryBlock (bytes), juce::int64 (bytes.getSize()) };
}
} // namespace

TEST (BankSkinStaging, CopiesTheDeclaredBytesIntoANewFileAndProvesThem)
{
    // One full block is 65536 bytes: the sizes cover no data, a short block, exactly one, one and
    // a byte, and three with 3392 bytes over.
    for (const size_t size : { size_t (0), size_t (1), size_t (65536), size_t (65537), size_t (200000) })
    {
        SCOPED_TRACE (size);
        test::ScopedTempFolder temp;
        const auto bytes = patternBytes (size);
        juce::MemoryInputStream source (bytes, false);
        const auto target = temp.file ("stage/skin/art/panel.png");
        juce::String error;
        ASSERT_TRUE (stageSkinResource (source, target, rowFor (bytes), {}, error)) << error;
        EXPECT_TRUE (error.isEmpty());
        juce::MemoryBlock copied;
        ASSERT_TRUE (target.loadFileAsData (copied));
        ASSERT_EQ (copied.getSize(), bytes.getSize());
        if (size > 0) // the framework compares empty blocks through a null pointer
            EXPECT_EQ (copied, bytes);
    }
}

TEST (BankSkinStaging, EveryFaultGivesItsMessage)
{
    // 150000 bytes make two full blocks and 18928 bytes more, so there is a third block to cancel
    // before.
    const auto bytes = patternBytes (150000);
    const auto row = rowFor (bytes);
    struct Case
    {
        const char* what;
        juce::MemoryBlock source;
        FileLedgerEntry row;
        bool targetExists;
        int cancelAtBlock; // -1: no cancel check
        const char* message;
    };
    auto wrongDigest = row;
    wrongDigest.sha256 = sha256HexOfText ("other");
    // The first 150000 bytes still match the row's digest, so only the extra length can give this
    // case away.
    auto longer = bytes;
    longer.append ("!", 1);
    const Case cases[] = {
        { "existing target", bytes, row, true, -1, "The skin resource could not be staged safely." },
        { "source shorter than its row", juce::MemoryBlock (bytes.getData(), bytes.getSize() - 1), row, false, -1,
          "A skin resource was truncated or could not be saved." },
        { "one byte more than declared", longer, row, false, -1, "A skin resource exceeds its declared size." },
        { "wrong digest", bytes, wrongDigest, false, -1, "A skin resource failed its checksum or saved-file verification." },
        { "cancel before the first block", bytes, row, false, 0, "Bank import cancelled." },
        { "cancel before the third block", bytes, row, false, 2, "Bank import cancelled." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        test::ScopedTempFolder temp;
        const auto target = temp.file ("skin/art/panel.png");
        if (c.targetExists)
        {
            target.getParentDirectory().createDirectory();
            target.replaceWithText ("kept");
        }
        // Counts the calls from zero: with cancelAtBlock 2 the answers run false, false, true.
        int asked = 0;
        CancelCheck cancel;
        if (c.cancelAtBlock >= 0)
            cancel = [&] { return asked++ == c.cancelAtBlock; };
        juce::MemoryInputStream source (c.source, false);
        juce::String error;
        EXPECT_FALSE (stageSkinResource (source, target, c.row, cancel, error));
        EXPECT_EQ (error, c.message);
        if (c.targetExists)
            EXPECT_EQ (target.loadFileAsString(), "kept");
        // The partial file stays at the target: cancelling at 2 leaves 2 * 65536 = 131072 bytes.
        if (c.cancelAtBlock > 0)
            EXPECT_EQ (target.getSize(), juce::int64 (c.cancelAtBlock) * 65536) << "the blocks before the cancel were copied";
    }
}

TEST (BankSkinStaging, AFolderInPlaceOfTheParentOrALinkAtTheTargetIsRefused)
{
    test::ScopedTempFolder temp;
    const auto bytes = patternBytes (10);
    temp.file ("skin").replaceWithText ("a file where the folder goes");
    juce::MemoryInputStream first (bytes, false);
    juce::String error;
    EXPECT_FALSE (stageSkinResource (first, temp.file ("skin/a.png"), rowFor (bytes), {}, error));
    EXPECT_EQ (error, "The skin resource could not be staged safely.");

    const auto link = temp.file ("other/a.png");
    link.getParentDirectory().createDirectory();
    // The link points at a name that does not exist, so a check that follows it finds nothing
    // there, while a write through it would create that file.
    ASSERT_TRUE (temp.file ("nowhere").createSymbolicLink (link, false));
    juce::MemoryInputStream second (bytes, false);
    EXPECT_FALSE (stageSkinResource (second, link, rowFor (bytes), {}, error));
    EXPECT_EQ (error, "The skin resource could not be staged safely.");
    EXPECT_FALSE (temp.file ("nowhere").exists());
}
} // namespace tarvelo::state
