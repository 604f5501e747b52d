/*
 * Times the verification key of a skin of 1,000 files on disk, once with the file identity check
 * left alone and once with a check that answers false for every file. Both cases go through one
 * function, which writes and reads the skin before the timed loop. The check is state shared
 * beyond this code, so it is handed nullptr again after the loop.
 */
#include "content/ExpansionSkinFolders.h"
#include "content/FileIdentity.h"
#include "support/ExpansionSkinFixture.h"
#include "support/ScopedTempFolder.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace tarvelo;

// A skin of 1,000 resource files of 32 KiB each, about the size of small artwork images.
struct ThousandFileSkin
{
    ThousandFileSkin()
    {
        test::ExpansionSkinFixture fixture;
        const juce::String block = juce::String::repeatedString ("0123456789abcdef", 2048);
        // The loop ends on the size of the map, so files the fixture already holds count towards
        // the 1,000. The appended index makes each content differ.
        for (int i = 0; fixture.files.size() < 1000; ++i)
            fixture.files["silver-console/art/f" + juce::String (i) + ".png"] = block + juce::String (i);
        fixture.write (folder);
        skin = skin::readExpansionSkin (folder);
    }

    test::ScopedTempFolder temp;
    // Initialised from temp, so temp has to stay declared above it.
    const juce::File folder = temp.file ("skin");
    skin::ExpansionSkin skin;
};

void verificationKey (benchmark::State& state, bool identities)
{
    const ThousandFileSkin fixture;
    if (! identities)
        tarvelo::state::replaceIdentityFileSystemCheck ([] (const juce::File&) { return false; });
    for (auto _ : state)
        benchmark::DoNotOptimize (fixture.skin.verificationKey (fixture.temp.root, false, {}));
    tarvelo::state::replaceIdentityFileSystemCheck (nullptr);
}

void BM_VerificationKeyWithIdentities (benchmark::State& state) { verificationKey (state, true); }
void BM_VerificationKeyHashingContents (benchmark::State& state) { verificationKey (state, false); }
} // namespace

BENCHMARK (BM_VerificationKeyWithIdentities)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_VerificationKeyHashingContents)->Unit (benchmark::kMillisecond);
