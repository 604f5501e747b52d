#pragma once

#include "tools/skinkit/KitPicture.h"
#include "tools/skinkit/KitPng.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// The skin kit's writer of art packages. It holds an editable document: the chunks (kit-drawn
// pictures written as PNG, or placeholder payloads of a stated size that nothing decodes), the
// assets, and edits made before write: set or remove a header field ("header/magic",
// "header/version", "header/flags", "header/indexOffset", "header/indexLength") or an index field
// ("chunks/1/offset", "encoding/alpha", "assets/0/id"). write lays the payloads out, recomputes
// every digest and length from what it writes, except a field an edit set and a digest named in
// keepStale, which keeps the value of the previous write, and returns the file's digest.
namespace tarvelo::skin::kit
{
class ArtPackageWriter
{
public:
    struct Written
    {
        juce::File file;
        juce::String sha256;     // of the whole file as written
        juce::var index;         // the index document as written
        std::int64_t indexOffset = 0;
    };

    // Returns the chunk's number.
    int addPictureChunk (Picture picture, PngOptions png = {});
    int addPlaceholderChunk (int width, int height, juce::MemoryBlock payload);
    void addAsset (const juce::String& id, int chunk);

    [[nodiscard]] Picture& picture (int chunk) { return chunks.at (std::size_t (chunk)).picture; }

    void set (const juce::String& path, const juce::var& value);
    void remove (const juce::String& path);
    void keepStale (const juce::String& digestPath);
    // An edit of the index text after it is formatted, for what a var cannot hold (a duplicate key,
    // text after the root): the last occurrence of from becomes to; the header's lengths follow.
    void replaceText (const juce::String& from, const juce::String& to);

    Written write (const juce::File& file);

    // The index alone, as write would format it, without the payloads.
    juce::var buildIndex();

private:
    struct ChunkSource
    {
        Picture picture;
        PngOptions png;
        juce::MemoryBlock placeholder; // written instead of a PNG when not empty
    };
    struct Edit
    {
        juce::String path;
        juce::var value;
        bool removes = false;
    };

    std::vector<ChunkSource> chunks;
    std::vector<std::pair<juce::String, int>> assets;
    std::vector<Edit> edits;
    std::vector<juce::String> stale;
    std::vector<std::pair<juce::String, juce::String>> textEdits;
    juce::var previousIndex;

    juce::MemoryBlock layOut (std::vector<juce::MemoryBlock>& payloads, std::vector<std::int64_t>& offsets) const;
    juce::var indexFor (const std::vector<juce::MemoryBlock>& payloads, const std::vector<std::int64_t>& offsets);
    [[nodiscard]] bool isEdited (const juce::String& path) const;
};

// The largest index the strict reader's bounds allow: chunk-and-asset pairs (placeholder chunks)
// are added until the next pair would pass 16,777,216 bytes or 1,000,000 values.
struct LargestIndex
{
    juce::String text;
    int pairs = 0;
    std::uint64_t values = 0;
};
LargestIndex largestArtIndex();

// Post-write edits for faults no field expresses.
void patchFile (const juce::File& file, std::int64_t offset, const juce::MemoryBlock& bytes);
void truncateFile (const juce::File& file, std::int64_t size);
// Grows the file to size with a hole, so no disk is used for the new bytes (zeros when read).
void extendFileSparse (const juce::File& file, std::int64_t size);
} // namespace tarvelo::skin::kit
