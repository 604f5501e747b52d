/*
 * Decodes four images on one thread as a reference, then has four threads decode them through the
 * same archive object and compares pixels. All comparing happens after the joins, on the test
 * thread.
 */
#include "support/OrderArchiveBuilder.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace tarvelo;

TEST (LosslessOrderArchiveConcurrency, FourThreadsDecodingOneArchiveAgreeWithOne)
{
    test::ScopedTempFolder folder;
    test::OrderArchiveBuilder builder (300, 170, 32);
    for (int seed = 0; seed < 4; ++seed)
        builder.addImage (test::RgbaImage::pattern (300, 170, seed));
    const auto archive = builder.write (folder.file ("order"));

    std::vector<juce::Image> alone;
    for (std::uint64_t i = 0; i < 4; ++i)
        alone.push_back (archive.decodeImage (i, {}));

    std::vector<std::vector<juce::Image>> results (4);
    std::vector<std::thread> threads;
    // t is captured by value because the loop goes on changing it. Each thread appends only to its
    // own vector, and the outer one never resizes.
    for (std::size_t t = 0; t < 4; ++t)
        threads.emplace_back ([&, t] {
            for (std::uint64_t round = 0; round < 8; ++round)
                results[t].push_back (archive.decodeImage ((round + t) % 4, {}));
        });
    for (auto& thread : threads)
        thread.join();

    for (std::size_t t = 0; t < 4; ++t)
        for (std::size_t round = 0; round < 8; ++round)
        {
            const auto& expected = alone[(round + t) % 4];
            const auto& got = results[t][round];
            // Steps of 7 and 3 still touch each 32-pixel tile, including the 12 x 10 corner.
            for (int y = 0; y < expected.getHeight(); y += 7)
                for (int x = 0; x < expected.getWidth(); x += 3)
                    ASSERT_EQ (got.getPixelAt (x, y), expected.getPixelAt (x, y));
        }
}
} // namespace
