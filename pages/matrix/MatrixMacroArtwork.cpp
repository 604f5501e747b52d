/*
 * Builds the complete artwork of the four macro knobs from a manifest, or throws without returning
 * a partial one. A load checks the manifest's own fields first, then reads the controls one by
 * one, each filling the strip its index names. All strips add to one decoded-byte total. The frame
 * reader is process-wide state behind a mutex; each load copies it once and uses that copy to its
 * end.
 */
#include "pages/matrix/MatrixMacroArtwork.h"

#include "pages/matrix/MatrixMacroFrame.h"
#include "pages/matrix/MatrixMacroManifest.h"
#include "pages/matrix/MatrixMacroTexts.h"
#include "platform/BoundedJson.h"
#include "skin/art/SkinValueReaders.h"

#include <mutex>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kSceneIdentityLength = 64;

// The design node id of each macro's knob, by macro index.
constexpr std::array<const char*, MatrixMacroArtwork::kMacros> kMacroSourceIds {
    "r34-77211c33999c38278c4d33ad", "r34-527b442406e07bff96e4074b", "r34-c112e069d490bd116015d902",
    "r34-530bd88457c338bd7b4ba962"
};

std::mutex readerMutex;

// Never destroyed, so a load on the artwork worker can copy it during exit too.
MatrixMacroFrameReader& installedReader()
{
    // Callers must hold readerMutex, because the reference they get is to the shared reader
    // itself.
    static auto* reader = new MatrixMacroFrameReader (platform::readRegularFile);
    return *reader;
}

MatrixMacroFrameReader currentReader()
{
    // The copy is made before the lock is released, so a later replacement cannot disturb a
    // running load, and no lock is held while files are read.
    const std::lock_guard<std::mutex> guard (readerMutex);
    return installedReader();
}

void throwIfObsolete (const std::function<bool()>& cancelled)
{
    // An empty function means the load cannot be cancelled.
    throwUnless (! (cancelled && cancelled()), macroText::kObsolete);
}

// The control's macro index, 0..3 and not one already seen.
int macroIndexOf (const juce::var& control, std::array<bool, MatrixMacroArtwork::kMacros>& seen)
{
    const auto index = control.getProperty ("index", {});
    throwUnless (platform::isJsonInteger (index), macroText::kIndexMissing);
    const auto macro = juce::int64 (index);
    // The range is tested on the 64-bit value, before it is narrowed or used as an array index.
    throwUnless (macro >= 0 && macro < MatrixMacroArtwork::kMacros && ! seen[std::size_t (macro)], macroText::kIndexInvalid);
    seen[std::size_t (macro)] = true;
    return int (macro);
}

void readStrip (const MatrixMacroFrameRead& read, const juce::var& control, int macro, const std::function<bool()>& cancelled,
                MatrixMacroArtwork& artwork)
{
    const auto sourceId = control.getProperty ("sourceId", {});
    throwUnless (sourceId.isString() && sourceId.toString() == kMacroSourceIds[std::size_t (macro)], macroText::kSourceMismatch);
    const auto* frames = control.getProperty ("frames", {}).getArray();
    throwUnless (frames != nullptr && frames->size() == MatrixMacroArtwork::kFramesPerMacro, macroText::kPositionsMissing);

    auto& strip = artwork.strips[std::size_t (macro)];
    strip.reserve (std::size_t (MatrixMacroArtwork::kFramesPerMacro));
    // Starts empty for each strip, so frames must match in size within a strip but may differ
    // between macros.
    std::optional<juce::Rectangle<int>> frameSize;
    for (int i = 0; i < MatrixMacroArtwork::kFramesPerMacro; ++i)
    {
        throwIfObsolete (cancelled);
        // decodedBytes runs on across all 516 frames: at 180 x 180 they take 66,873,600 bytes and
        // fit the budget of 67,108,864, while 181 x 181 would need 67,618,704.
        strip.push_back (readMatrixMacroFrame (read, frames->getReference (i), i, artwork.decodedBytes, frameSize));
    }
}
} // namespace

std::shared_ptr<MatrixMacroArtwork> MatrixMacroArtwork::load (const juce::File& manifest, bool allowProof,
                                                              const std::function<bool()>& cancelled)
{
    throwIfObsolete (cancelled);
    const auto document = readMatrixMacroManifest (manifest);

    const auto proof = document.getProperty ("proofOnly", {});
    throwUnless (proof.isBool(), macroText::kProofStatusMissing);
    auto artwork = std::make_shared<MatrixMacroArtwork>();
    artwork->proofOnly = bool (proof);
    throwUnless (! artwork->proofOnly || allowProof, macroText::kStillProof);

    const auto scene = document.getProperty ("sourceSceneSha256", {});
    // Only the length is checked, not that the characters are hexadecimal.
    throwUnless (scene.isString() && scene.toString().length() == kSceneIdentityLength, macroText::kSceneIdentityMissing);
    artwork->sourceSceneSha256 = scene.toString();

    const auto* controls = document.getProperty ("controls", {}).getArray();
    // Exactly four controls, with no index repeated or out of range, means that every strip gets
    // filled.
    throwUnless (controls != nullptr && controls->size() == kMacros, macroText::kIncompleteCoverage);

    const MatrixMacroFrameRead read { manifest.getParentDirectory(), currentReader() };
    std::array<bool, kMacros> seen {};
    for (const auto& control : *controls)
        readStrip (read, control, macroIndexOf (control, seen), cancelled, *artwork);
    return artwork;
}

MatrixMacroFrameReader replaceMatrixMacroFrameReader (MatrixMacroFrameReader reader)
{
    const std::lock_guard<std::mutex> guard (readerMutex);
    // After the swap the parameter holds the former reader, which is handed back so that the
    // caller can reinstall it.
    std::swap (installedReader(), reader);
    return reader;
}
} // namespace tarvelo::skin::native
