/*
 * Turns a description of an archive into bytes in one forward pass: each entry's local header and
 * payload, then the directory, then the end record. The first loop remembers where each entry
 * began and what payload it got, and the directory is written from those. Where an optional field
 * is unset the true value is calculated; where it is set, it is written as given, even if it
 * contradicts the bytes around it. That lets a test spoil one field and keep the rest consistent.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <vector>

// Writes ZIP archives byte by byte, every field under the test's control: a default entry is a
// valid stored one, and each override bends one field of its local header, directory header or
// the end record.
namespace tarvelo::test
{
struct ZipTestEntry
{
    juce::String name;
    juce::MemoryBlock data; // the uncompressed bytes
    // Decides how the payload is really encoded, and also the declared method unless that is
    // overridden.
    bool deflate = false;

    // Changes the label only: 8 with deflate false declares plain stored bytes to be deflated.
    std::optional<std::uint16_t> method; // written in both headers; defaults to 0 or 8
    // The local header gets 0 whatever stands here, so a value other than 0 makes the two headers
    // differ.
    std::uint16_t flags = 0;             // the directory header's general-purpose flags
    std::optional<std::uint32_t> crc32;
    std::optional<std::uint32_t> compressedSize, uncompressedSize; // the directory's claims
    std::uint32_t externalAttributes = 0;
    juce::MemoryBlock extra;
    juce::String comment;
    // Writes 0x51 for the signature's first byte instead of 0x50, leaving the rest of the header
    // intact.
    bool badLocalSignature = false;
    bool badDirectorySignature = false;
    // Raw bytes, so a name can be invalid UTF-8 or contain a null. The length fields follow these
    // bytes, and a block that is set but empty gives a name of length 0.
    std::optional<juce::MemoryBlock> nameBytes; // written in both headers instead of the name's UTF-8
};

struct ZipTestArchive
{
    std::vector<ZipTestEntry> entries;
    juce::MemoryBlock comment;
    std::uint16_t thisDisk = 0, directoryDisk = 0;
    // Unset, both are the real number of entries; each can be set alone so that the two disagree.
    std::optional<std::uint16_t> entriesOnDisk, totalEntries;
    std::optional<std::uint32_t> directorySize, directoryOffset;
    juce::MemoryBlock afterDirectory;   // bytes between the directory and the end record
    bool afterDirectoryCounted = false; // whether the end record counts them in the directory
    // The declared comment length leaves these out, so they trail behind the end record.
    juce::MemoryBlock afterComment;     // bytes past the comment's declared end
};

// The count excludes the terminating null, so none ends up in the archive; empty text gives an
// empty block.
inline juce::MemoryBlock zipBytes (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

class ZipArchiveBuilder
{
public:
    static juce::MemoryBlock build (const ZipTestArchive& archive)
    {
        juce::MemoryOutputStream out;
        std::vector<std::uint32_t> localOffsets;
        std::vector<juce::MemoryBlock> payloads;
        for (const auto& entry : archive.entries)
        {
            // Taken before the header is written, because the directory must point at the start of
            // the local header and not at the payload.
            localOffsets.push_back (std::uint32_t (out.getPosition()));
            // Kept for the directory loop, which needs the same compressed size again.
            payloads.push_back (payloadOf (entry));
            writeLocalHeader (out, entry, payloads.back());
            out.write (payloads.back().getData(), payloads.back().getSize());
        }

        const auto directoryStart = std::uint32_t (out.getPosition());
        for (std::size_t i = 0; i < archive.entries.size(); ++i)
            writeDirectoryHeader (out, archive.entries[i], payloads[i], localOffsets[i]);
        out.write (archive.afterDirectory.getData(), archive.afterDirectory.getSize());
        // With a directory of 100 bytes and 10 bytes after it, the position is 110 past the start:
        // counted, the size is 110; not counted, 110 - 10 = 100.
        const auto directoryEnd = std::uint32_t (out.getPosition())
                                - (archive.afterDirectoryCounted ? 0u : std::uint32_t (archive.afterDirectory.getSize()));

        // The end record's count fields are 16 bits wide, hence the narrowing.
        const auto count = std::uint16_t (archive.entries.size());
        put32 (out, 0x06054b50);
        put16 (out, archive.thisDisk);
        put16 (out, archive.directoryDisk);
        put16 (out, archive.entriesOnDisk.value_or (count));
        put16 (out, archive.totalEntries.value_or (count));
        put32 (out, archive.directorySize.value_or (directoryEnd - directoryStart));
        put32 (out, archive.directoryOffset.value_or (directoryStart));
        put16 (out, std::uint16_t (archive.comment.getSize()));
        out.write (archive.comment.getData(), archive.comment.getSize());
        out.write (archive.afterComment.getData(), archive.afterComment.getSize());
        return out.getMemoryBlock();
    }

    // Creates the parent folder first, so a test can name a path in a folder that does not exist
    // yet, and returns the file for use in the same expression.
    static juce::File write (const juce::File& file, const ZipTestArchive& archive)
    {
        const auto bytes = build (archive);
        file.getParentDirectory().createDirectory();
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    }

    // The inner call yields zlib's starting value. Empty data gives 0, as a folder entry needs.
    static std::uint32_t crcOf (const juce::MemoryBlock& data)
    {
        return std::uint32_t (crc32 (crc32 (0L, Z_NULL, 0), static_cast<const Bytef*> (data.getData()),
                                     uInt (data.getSize())));
    }

private:
    // JUCE streams write these integers little-endian, as ZIP requires: 0x04034b50 comes out as 50
    // 4b 03 04, which begins with the letters PK.
    static void put16 (juce::OutputStream& out, std::uint32_t value) { out.writeShort (short (std::uint16_t (value))); }
    static void put32 (juce::OutputStream& out, std::uint32_t value) { out.writeInt (int (value)); }

    static juce::MemoryBlock payloadOf (const ZipTestEntry& entry)
    {
        if (! entry.deflate)
            return entry.data;
        juce::MemoryOutputStream compressed;
        {
            // Raw means no zlib or gzip wrapper around the data, which is what ZIP method 8 holds.
            // The stream is finished when the deflater is destroyed, so the inner scope must close
            // before the bytes are taken; otherwise the end of the data could be missing.
            juce::GZIPCompressorOutputStream deflater (compressed, 9, juce::GZIPCompressorOutputStream::windowBitsRaw);
            deflater.write (entry.data.getData(), entry.data.getSize());
        }
        return compressed.getMemoryBlock();
    }

    static juce::MemoryBlock nameOf (const ZipTestEntry& entry)
    {
        return entry.nameBytes.value_or (zipBytes (entry.name));
    }

    static std::uint16_t methodOf (const ZipTestEntry& entry) { return entry.method.value_or (entry.deflate ? 8 : 0); }

    // Version, flags, method, time, date, CRC and both sizes: the part both headers share.
    static void writeCommonFields (juce::OutputStream& out, const ZipTestEntry& entry, const juce::MemoryBlock& payload,
                                   std::uint16_t flags)
    {
        put16 (out, 20);
        put16 (out, flags);
        put16 (out, methodOf (entry));
        put16 (out, 0);
        // A DOS date is (year - 1980) << 9 | month << 5 | day, so 1 << 5 | 1 = 0x21 is 1 January
        // 1980. A 0 would mean month 0 and day 0.
        put16 (out, 0x21);
        // The CRC is that of the uncompressed data even for a deflated entry. An override of it or
        // of a size reaches both headers, since both are written through here.
        put32 (out, entry.crc32.value_or (crcOf (entry.data)));
        put32 (out, entry.compressedSize.value_or (std::uint32_t (payload.getSize())));
        put32 (out, entry.uncompressedSize.value_or (std::uint32_t (entry.data.getSize())));
    }

    static void writeLocalHeader (juce::OutputStream& out, const ZipTestEntry& entry, const juce::MemoryBlock& payload)
    {
        put32 (out, entry.badLocalSignature ? 0x04034b51 : 0x04034b50);
        writeCommonFields (out, entry, payload, 0);
        const auto name = nameOf (entry);
        // Both lengths come before both blocks; a reader finds the payload by adding them to the
        // fixed part of the header.
        put16 (out, std::uint16_t (name.getSize()));
        put16 (out, std::uint16_t (entry.extra.getSize()));
        out.write (name.getData(), name.getSize());
        out.write (entry.extra.getData(), entry.extra.getSize());
    }

    static void writeDirectoryHeader (juce::OutputStream& out, const ZipTestEntry& entry,
                                      const juce::MemoryBlock& payload, std::uint32_t localOffset)
    {
        put32 (out, entry.badDirectorySignature ? 0x02014b51 : 0x02014b50);
        put16 (out, 0x031e); // made by: Unix
        writeCommonFields (out, entry, payload, entry.flags);
        const auto name = nameOf (entry);
        put16 (out, std::uint16_t (name.getSize()));
        put16 (out, std::uint16_t (entry.extra.getSize()));
        put16 (out, std::uint16_t (entry.comment.getNumBytesAsUTF8()));
        put16 (out, 0); // disk
        put16 (out, 0); // internal attributes
        // With Unix as the maker, readers take the upper 16 bits as the file mode, which is how an
        // entry can be marked as a symbolic link.
        put32 (out, entry.externalAttributes);
        put32 (out, localOffset);
        out.write (name.getData(), name.getSize());
        out.write (entry.extra.getData(), entry.extra.getSize());
        out.write (entry.comment.toRawUTF8(), entry.comment.getNumBytesAsUTF8());
    }
};

// A few small valid archives: stored and deflated files, a folder entry, an ignored entry, extra
// fields and comments. Seeds for corruption runs.
inline std::vector<juce::MemoryBlock> sampleZipArchives()
{
    const auto entry = [] (const juce::String& name, const juce::String& text, bool deflate) {
        ZipTestEntry e;
        e.name = name;
        e.data = zipBytes (text);
        e.deflate = deflate;
        return e;
    };
    std::vector<juce::MemoryBlock> samples;
    // The first archive stores everything. The second deflates all but the folder entry, which has
    // no data.
    for (const bool deflate : { false, true })
    {
        ZipTestArchive archive;
        archive.entries = { entry ("docs/", "", false), entry ("docs/a.txt", juce::String::repeatedString ("ab", 40), deflate),
                            entry ("__MACOSX/._a", "fork", deflate), entry ("b.bin", "b", deflate) };
        // Two id bytes, a little-endian length of 1 and one data byte make 5. The size is given
        // outright because the literal contains a null.
        archive.entries[1].extra = juce::MemoryBlock ("\x55\x54\x01\x00\x01", 5);
        archive.entries[3].comment = "entry comment";
        archive.comment = zipBytes ("archive comment");
        samples.push_back (ZipArchiveBuilder::build (archive));
    }
    return samples;
}
} // namespace tarvelo::test
