#include "presets/OneShotAudioDecoder.h"

#include "platform/PositionalFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tarvelo::state
{
namespace
{
constexpr int kFramesPerRead = 4096;
// Chained streams a file may hold: each new one costs a header parse.
constexpr int kMaxStreams = 64;

// The file read from its start, as a stream: without seeking, the decoder neither looks for the
// last page nor scans the chain, and reads every byte at most once.
struct Source
{
    const platform::PositionalFile& file;
    std::uint64_t position = 0;
};

size_t readSource (void* destination, size_t size, size_t count, void* source)
{
    auto& s = *static_cast<Source*> (source);
    if (size == 0)
        return 0;
    const auto got = s.file.readAt (s.position, destination, size * count);
    s.position += got;
    return got / size;
}

class VorbisDecoder final : public OneShotAudioDecoder
{
public:
    bool read (float* interleaved, std::int64_t count) override
    {
        const auto values = std::size_t (count) * std::size_t (channels);
        if (count < 0 || values > decoded.size() - next)
            return false;
        std::copy_n (decoded.data() + next, values, interleaved);
        next += values;
        return true;
    }

    // Decodes the stream into `decoded`; false on a hole inside a stream (one where a new stream
    // of the chain starts, or before the end, is how the decoder reports the seam), a bad link, too
    // many links or a link whose channels or rate differ from the first.
    bool decodeAll (OggVorbis_File& vorbis, std::size_t maxBytes)
    {
        const auto* first = ov_info (&vorbis, -1);
        if (first == nullptr || first->channels < 1)
            return false;
        channels = first->channels;
        const long firstRate = first->rate;
        rate = double (firstRate);
        const auto maxFrames = maxBytes / (std::size_t (channels) * sizeof (float));
        auto serial = ov_serialnumber (&vorbis, -1);
        int streams = 1;
        bool afterHole = false;
        for (std::size_t total = 0; total <= maxFrames;)
        {
            float** pcm = nullptr;
            int link = 0;
            const long got = ov_read_float (&vorbis, &pcm, kFramesPerRead, &link);
            if (got == 0)
                break;
            if (got == OV_HOLE && ! afterHole)
            {
                afterHole = true;
                continue;
            }
            const auto* info = ov_info (&vorbis, -1);
            if (got < 0 || info == nullptr || info->channels != channels || info->rate != firstRate)
                return false;
            const auto now = ov_serialnumber (&vorbis, -1);
            if (now != serial ? ++streams > kMaxStreams : afterHole)
                return false;
            serial = now;
            afterHole = false;
            const auto start = decoded.size();
            decoded.resize (start + std::size_t (got) * std::size_t (channels));
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < channels; ++c)
                    decoded[start + std::size_t (i) * std::size_t (channels) + std::size_t (c)] = pcm[c][i];
            total += std::size_t (got);
        }
        frames = std::int64_t (decoded.size() / std::size_t (channels));
        return true;
    }

private:
    std::vector<float> decoded;
    std::size_t next = 0;
};
} // namespace

std::unique_ptr<OneShotAudioDecoder> openVorbisDecoder (const platform::PositionalFile& file, std::size_t maxBytes)
{
    Source source { file };
    OggVorbis_File vorbis;
    if (ov_open_callbacks (&source, &vorbis, nullptr, 0, ov_callbacks { readSource, nullptr, nullptr, nullptr }) != 0)
        return nullptr;
    const struct Closer
    {
        OggVorbis_File& opened;
        ~Closer() { ov_clear (&opened); }
    } closer { vorbis };
    auto decoder = std::make_unique<VorbisDecoder>();
    if (! decoder->decodeAll (vorbis, maxBytes))
        return nullptr;
    return decoder;
}
} // namespace tarvelo::state
