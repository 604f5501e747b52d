#pragma once

#include <cstddef>
#include <cstdint>

// Artwork compiled into the pages, written by tools/page-artwork. Immutable; any thread.
namespace tarvelo::ui::artwork
{
// The bytes of a PNG file.
struct PngBytes
{
    const unsigned char* data;
    std::size_t size;
};

// The standard Base64 text of a PNG file in pieces of at most kMaxBase64Piece characters, each a
// multiple of 4 long and valid Base64 on its own.
struct Base64Pieces
{
    const char* const* pieces;
    std::uint64_t count;
};

inline constexpr std::size_t kMaxBase64Piece = 4096;

// The preset bar's logo: a mark and the wordmark on a transparent ground with an empty margin.
PngBytes presetBarLogoPng();

// The r34 main page's two images: the nameplate (474 x 49) and the scope badge (1000 x 429).
Base64Pieces r34NameplatePieces();
Base64Pieces r34ScopeBadgePieces();
} // namespace tarvelo::ui::artwork
