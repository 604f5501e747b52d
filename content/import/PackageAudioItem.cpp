/*
 * Decodes a package audio file, applies the extra wavetable tests and fills in the item's kind,
 * size, hash and id. prepareAudioItem() is the entry; it sets the kind before the first test that
 * depends on it, and a failed decode or wavetable test throws before size, hash and id are set.
 */
#include "content/import/PackageAudioItem.h"

#include "content/integrity/ContentTexts.h"
#include "content/DescriptorFields.h"
#include "content/integrity/Sha256Digests.h"
#include "presets/OneShotAudioFile.h"
#include "presets/WavetableAudioRule.h"

#include <stdexcept>

namespace tarvelo::state
{
namespace
{
constexpr int kDefaultRootNote = 60;

[[noreturn]] void failNamed (const ContentLibrary::Item& item, const juce::String& reason)
{
    throw std::runtime_error (contentText::namedFailure (item.name, reason).toStdString());
}

bool hasExactFrameKeys (const juce::var& metadata, std::size_t sampleCount)
{
    // The count is in whole frames: 4096 samples give 4096 / 2048 = 2, so "frameCount" must be 2.
    return integerField (metadata, "frameSize") == kWavetableFrameSamples
        && integerField (metadata, "frameCount") == juce::int64 (sampleCount / kWavetableFrameSamples)
        && metadata["normalization"].toString() == "peak-0.98";
}

void checkWavetable (const ContentLibrary::Item& item, const SharedSample& sample, const juce::var& metadata)
{
    // Loose audio passes void metadata, so the frame keys are tested only when a descriptor entry
    // came along.
    if (platform::isJsonObject (metadata) && ! hasExactFrameKeys (metadata, sample->audio != nullptr ? sample->audio->left.size() : 0))
        throw std::runtime_error (contentText::kInvalidWavetableMetadata);

    OneShotSlot slot;
    slot.sample = sample;
    SharedCustomWavetable table;
    juce::String error;
    if (! isValidWavetableAudio (slot, table, error))
        failNamed (item, error);
}
} // namespace

void prepareAudioItem (ContentLibrary::Item& item, int kind, const juce::var& metadata)
{
    if (kind != int (ContentKind::oneShots) && kind != int (ContentKind::wavetables))
        throw std::runtime_error (contentText::kAudioKindRequired);
    item.kind = kind;

    juce::String error;
    // The default note 60 serves the decoding only; a negative item.rootNote is left as it is.
    const auto sample = decodeOneShotAudioFile (item.file, item.rootNote >= 0 ? item.rootNote : kDefaultRootNote, error);
    if (sample == nullptr)
        failNamed (item, error);
    if (item.isKind (ContentKind::wavetables))
        checkWavetable (item, sample, metadata);

    item.bytes = item.file.getSize();
    item.sha256 = sha256HexOfContentFile (item.file);
    // The id follows the content, so two identical loose files of one kind get the same id and
    // checkPackageItems() refuses them.
    if (item.id.isEmpty())
        item.id = (item.isKind (ContentKind::oneShots) ? "sample-" : "table-") + item.sha256;
}
} // namespace tarvelo::state
