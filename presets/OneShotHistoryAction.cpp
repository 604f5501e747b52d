// The undo record of one finished lane operation and its memory estimate.
#include "presets/OneShotState.h"

#include <algorithm>

namespace tarvelo::state
{
namespace
{
using SharedResource = EditHistory::Action::SharedResource;

// A flat charge for each place in the list of shared objects, not for the objects themselves.
constexpr std::uint64_t kBytesPerListedEntry = 16;

std::uint64_t textBytes (const juce::String& text)
{
    return std::uint64_t (text.getNumBytesAsUTF8());
}

// Counts the compressed data as well as the decoded audio when both are held. Capacity is used
// rather than size because it is the memory actually reserved.
std::uint64_t resourceBytes (const OneShotAudioResource& resource)
{
    std::uint64_t bytes = sizeof (OneShotAudioResource) + textBytes (resource.sha256) + resource.compressed.getSize();
    if (resource.audio != nullptr)
        bytes += sizeof (dsp::oneshot::AudioData)
                 + sizeof (float) * (resource.audio->left.capacity() + resource.audio->right.capacity());
    return bytes;
}

std::uint64_t previewBytes (const preview::OneShotPreview& record)
{
    std::uint64_t bytes = sizeof (preview::OneShotPreview) + record.name.capacity() + record.message.capacity()
                          + sizeof (std::string) * record.sampleNames.capacity();
    // The extra byte is for each string's terminator.
    for (const auto& name : record.sampleNames)
        bytes += name.capacity() + 1;
    return bytes;
}

std::uint64_t wavetableBytes (const dsp::CustomWavetable& table)
{
    return sizeof (dsp::CustomWavetable) + sizeof (float) * table.tables.capacity();
}

// Objects are told apart by address, so a resource used by several slots, or by both the before
// and the after bundle, is listed once.
void listOnce (std::vector<SharedResource>& list, const void* object, std::uint64_t bytes)
{
    const auto listed = std::any_of (list.begin(), list.end(), [object] (const SharedResource& r) { return r.buffer == object; });
    if (! listed)
        list.push_back ({ object, bytes });
}

// A sample slot's own bytes; its shared objects join the list.
std::uint64_t slotBytes (const OneShotSlot& slot, const dsp::CustomWavetable* wavetable, std::vector<SharedResource>& list)
{
    if (slot.resource != nullptr)
        listOnce (list, slot.resource.get(), resourceBytes (*slot.resource));
    if (slot.preview != nullptr)
        listOnce (list, slot.preview.get(), previewBytes (*slot.preview));
    if (wavetable != nullptr)
        listOnce (list, wavetable, wavetableBytes (*wavetable));
    return sizeof (dsp::oneshot::Sample) + textBytes (slot.name) + textBytes (slot.factoryId);
}

std::uint64_t bundleBytes (const OneShotBundle& bundle, std::vector<SharedResource>& list)
{
    std::uint64_t bytes = sizeof (OneShotBundle) + textBytes (bundle.legacyIdentity) + textBytes (bundle.identity);
    for (const auto& lane : bundle.lanes)
    {
        // Counted before the head is tested, because a lane without a head sample may still hold
        // reserved slots.
        bytes += sizeof (OneShotSlot) * lane.roundRobin.capacity();
        if (lane.head.sample == nullptr)
            continue;
        bytes += slotBytes (lane.head, lane.wavetable.get(), list);
        // The wavetable belongs to the lane and was listed with the head, so the round-robin slots
        // pass null.
        for (const auto& slot : lane.roundRobin)
            bytes += slotBytes (slot, nullptr, list);
    }
    return bytes;
}
} // namespace

OneShotState::HistoryAction::HistoryAction (std::weak_ptr<Shared> s, SharedOneShotBundle before, SharedOneShotBundle after,
                                            std::int64_t gen, int modeSwitch, int wavetableLane, int tableIndex)
    : state (std::move (s)), sides { std::move (before), std::move (after) }, generation (gen), switchLane (modeSwitch),
      selection { wavetableLane, tableIndex }
{
    estimateMemory();
}

// Only raises a flag for a later collection. The weak reference lets the action outlive its state,
// in which case there is nothing to flag.
OneShotState::HistoryAction::~HistoryAction()
{
    if (const auto s = state.lock())
        s->collectPending.store (true);
}

// Each side adds its own bytes to the total, while the objects both sides may share are gathered
// in one list.
void OneShotState::HistoryAction::estimateMemory()
{
    ownBytes = sizeof (HistoryAction);
    for (const auto& side : sides)
        if (side != nullptr)
            ownBytes += bundleBytes (*side, shared);
}

// The bytes of the listed objects are not part of this sum; it covers only the action, its bundles
// and the list. A list with room for 4 entries adds 64 bytes.
std::uint64_t OneShotState::HistoryAction::memoryCost() const
{
    return ownBytes + kBytesPerListedEntry * shared.capacity();
}

bool OneShotState::HistoryAction::apply (int direction)
{
    // Holds the state alive for the whole call. As it is declared before the lock guard, the mutex
    // is released before this reference is dropped.
    const auto s = state.lock();
    if (s == nullptr || (direction != 0 && direction != 1))
        return false;
    // Direction 0 brings back the before side and expects the after side to be current; direction
    // 1 does the reverse.
    const auto& target = sides[direction == 0 ? 0 : 1];
    const auto& expected = sides[direction == 0 ? 1 : 0];
    std::lock_guard<std::mutex> lock (s->mutex);
    // The swap is refused unless the current bundle has the identity this action expects and no
    // result or request is outstanding; otherwise it would overwrite other work. The checks and
    // the publishing share one lock, so code that takes the same mutex cannot change the state
    // between them.
    if (s->closing.load() || s->generation != generation || s->current->identity != expected->identity
        || ! s->results.empty() || s->hasPendingRequest())
        return false;
    s->publish (target);
    s->showCurrentPreviews();
    return true;
}
} // namespace tarvelo::state
