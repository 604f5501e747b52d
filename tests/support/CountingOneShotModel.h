#pragma once

#include "parameters/ParameterIndices.h"
#include "support/CountingUiModel.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo::ui::test
{
// The one-shot requests the fake records, with their arguments.
enum class OneShotRequest
{
    loadFile, loadFiles, loadLibrary, setRoot, setPlayback, clear
};

struct OneShotCall
{
    OneShotRequest request;
    std::size_t oscillator;
    std::vector<std::string> paths; // the files, or the library id
    int rootNote = -1;
    dsp::oneshot::PlaybackSettings settings;
};

// The counting fake with the one-shot slots: it records every request and answers it as the
// one-shot state does, with a busy copy of the oscillator's record under the next serial (a root
// request carries the new root, a settings request the new settings); `finish` publishes the
// finished record. Tests plant records, play positions, the library listing and held keys.
class CountingOneShotModel : public CountingUiModel
{
public:
    using Record = preview::OneShotPreview;
    using Shared = std::shared_ptr<const Record>;

    void switchOn (std::size_t osc, bool on = true)
    {
        values[size_t (state::kFirstOneShotSwitchIndex) + osc] = on ? 1.0f : 0.0f;
    }

    // Publishes the record under the next serial, or under its own when keepSerial is set.
    Shared publish (std::size_t osc, Record record, bool keepSerial = false)
    {
        if (! keepSerial)
            record.serial = ++serial;
        auto shared = std::make_shared<const Record> (std::move (record));
        records[osc] = shared;
        return shared;
    }

    // A finished copy of the oscillator's record.
    Shared finish (std::size_t osc)
    {
        auto record = current (osc);
        record.busy = false;
        return publish (osc, std::move (record));
    }

    Record current (std::size_t osc) const { return records[osc] != nullptr ? *records[osc] : Record {}; }

    [[nodiscard]] int count (OneShotRequest request) const
    {
        int n = 0;
        for (const auto& call : calls)
            n += call.request == request ? 1 : 0;
        return n;
    }

    preview::SharedOneShotPreview getOneShotPreview (std::size_t osc) override { return osc < 3 ? records[osc] : nullptr; }
    double getOneShotPlayPosition (std::size_t osc) override { return osc < 3 ? playPosition[osc] : -1.0; }
    int getOneShotPlayingSample (std::size_t osc) override { return osc < 3 ? playingSample[osc] : 0; }

    preview::SharedOneShotPreview getOneShotSamplePreview (std::size_t osc, int n) override
    {
        const auto found = samplePreviews.find ({ osc, n });
        return found != samplePreviews.end() ? found->second : getOneShotPreview (osc);
    }

    void loadOneShotFiles (std::size_t osc, const std::vector<std::string>& paths,
                           const dsp::oneshot::PlaybackSettings& playback) override
    {
        request ({ OneShotRequest::loadFiles, osc, paths, -1, playback });
    }

    void loadOneShotFile (std::size_t osc, const std::string& path, const dsp::oneshot::PlaybackSettings& playback) override
    {
        request ({ OneShotRequest::loadFile, osc, { path }, -1, playback });
    }

    void setOneShotRootNote (std::size_t osc, int rootNote) override
    {
        request ({ OneShotRequest::setRoot, osc, {}, rootNote, {} });
    }

    void setOneShotPlayback (std::size_t osc, const dsp::oneshot::PlaybackSettings& playback) override
    {
        request ({ OneShotRequest::setPlayback, osc, {}, -1, playback });
    }

    void clearOneShot (std::size_t osc) override { request ({ OneShotRequest::clear, osc, {}, -1, {} }); }

    std::vector<preview::LibraryEntry> listOneShotLibrary() override
    {
        ++listings;
        return library;
    }

    void loadOneShotFromLibrary (std::size_t osc, const std::string& id, const dsp::oneshot::PlaybackSettings& playback) override
    {
        request ({ OneShotRequest::loadLibrary, osc, { id }, -1, playback });
    }

    bool isKeyHeld (std::uint8_t note) override { return heldKeys.count (note) > 0; }

    std::vector<OneShotCall> calls;
    std::vector<preview::LibraryEntry> library;
    int listings = 0;
    std::set<int> heldKeys;
    std::array<double, 3> playPosition { -1.0, -1.0, -1.0 };
    std::array<int, 3> playingSample {};
    std::map<std::pair<std::size_t, int>, Shared> samplePreviews;

private:
    void request (OneShotCall call)
    {
        calls.push_back (call);
        if (call.oscillator >= 3)
            return;
        auto record = current (call.oscillator);
        record.busy = true;
        record.message.clear();
        if (call.request == OneShotRequest::setRoot)
            record.rootNote = call.rootNote;
        if (call.request == OneShotRequest::setPlayback)
            record.playback = call.settings;
        publish (call.oscillator, std::move (record));
    }

    std::array<Shared, 3> records {};
    std::int64_t serial = 0;
};
} // namespace tarvelo::ui::test
