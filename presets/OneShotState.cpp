#include "presets/OneShotState.h"

#include <utility>

namespace tarvelo::state
{
namespace
{
bool isLane (int lane) noexcept
{
    return lane >= 0 && lane < OneShotState::kLanes;
}
} // namespace

void OneShotState::loadSample (int lane, const juce::File& file, const juce::String& name, const juce::String& identity,
                               const juce::String& secondIdentity, int rootNote,
                               const dsp::oneshot::PlaybackSettings& playback)
{
    if (rootNote < -1 || rootNote > 127)
        return;
    Request request;
    request.lane = lane;
    request.files = { file };
    request.name = name;
    request.identity = identity;
    request.secondIdentity = secondIdentity;
    request.rootNote = rootNote;
    request.playback = playback;
    queue (std::move (request));
}

void OneShotState::loadSampleSet (int lane, const std::vector<juce::File>& files,
                                  const dsp::oneshot::PlaybackSettings& playback)
{
    if (stateKind == Kind::wavetables || files.empty() || files.size() > size_t (kMaxSetFiles))
        return;
    Request request;
    request.lane = lane;
    request.files = files;
    request.playback = playback;
    queue (std::move (request));
}

void OneShotState::clearLane (int lane, int index)
{
    const int highestTable = stateKind == Kind::wavetables ? kBuiltInWavetables - 1 : -1;
    if (index < -1 || index > highestTable)
        return;
    Request request;
    request.operation = Operation::clear;
    request.lane = lane;
    request.tableIndex = index;
    queue (std::move (request));
}

void OneShotState::setRootNote (int lane, int note)
{
    if (note < 0 || note > 127)
        return;
    Request request;
    request.operation = Operation::rootNote;
    request.lane = lane;
    request.rootNote = note;
    queue (std::move (request));
}

void OneShotState::setPlaybackSettings (int lane, const dsp::oneshot::PlaybackSettings& playback)
{
    Request request;
    request.operation = Operation::playback;
    request.lane = lane;
    request.playback = playback;
    queue (std::move (request));
}

void OneShotState::queue (Request request)
{
    if (! isLane (request.lane))
        return;
    std::lock_guard<std::mutex> lock (mutex);
    requests.push_back (std::move (request));
}

std::vector<OneShotState::Request> OneShotState::takeRequests()
{
    std::lock_guard<std::mutex> lock (mutex);
    return std::exchange (requests, {});
}

preview::SharedOneShotPreview OneShotState::getPreview (int lane) const
{
    if (! isLane (lane))
        return {};
    std::lock_guard<std::mutex> lock (mutex);
    return lanePreviews[size_t (lane)];
}

void OneShotState::setPreview (int lane, preview::SharedOneShotPreview record)
{
    if (! isLane (lane))
        return;
    std::lock_guard<std::mutex> lock (mutex);
    lanePreviews[size_t (lane)] = std::move (record);
}
} // namespace tarvelo::state
