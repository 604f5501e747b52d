#pragma once

#include "tools/skinkit/OrderArchiveWriter.h"

// The tests' order archives come from the skin kit's writer; write opens what it wrote with the
// product's opener.
namespace tarvelo::test
{
using skin::kit::OrderArchiveBuilder;
using skin::kit::OrderArchiveTile;
using skin::kit::RgbaImage;
} // namespace tarvelo::test

namespace tarvelo::test
{
// Two patterns equal only in their bottom-right tile, which an archive therefore stores once.
struct ImagesSharingTheLastTile
{
    RgbaImage first, second;

    ImagesSharingTheLastTile (int width, int height, int tileSize)
        : first (RgbaImage::pattern (width, height, 1)), second (RgbaImage::pattern (width, height, 2))
    {
        const auto left = std::size_t ((width - 1) / tileSize * tileSize), top = std::size_t ((height - 1) / tileSize * tileSize);
        for (auto y = top; y < std::size_t (height); ++y)
            for (auto x = left * 4; x < std::size_t (width) * 4; ++x)
                second.pixels[y * std::size_t (width) * 4 + x] = first.pixels[y * std::size_t (width) * 4 + x];
    }
};
} // namespace tarvelo::test
