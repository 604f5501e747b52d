#include "presets/OneShotAudioDecoder.h"

#include "platform/PositionalFile.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace tarvelo::state
{
namespace
{
enum Family
{
    riff,   // length in the "data" chunk, unity note in "smpl" or "inst"
    aiff,   // length in "COMM" and "SSND", unity note in "INST"
    stream, // length as libsndfile finds it
};

struct Container
{
    const char* extensions;
    const char* magic; // the first bytes; only these files reach libsndfile's parsers
    int format;
    Family family;
};

// The extensions of the framework's basic formats but Ogg, each with the containers it may hold.
constexpr Container kContainers[] = {
    { ".wav .bwf", "RIFF", SF_FORMAT_WAV, riff },   { ".wav .bwf", "RIFF", SF_FORMAT_WAVEX, riff },
    { ".wav .bwf", "RF64", SF_FORMAT_RF64, stream }, { ".aiff .aif", "FORM", SF_FORMAT_AIFF, aiff },
    { ".flac", "fLaC", SF_FORMAT_FLAC, stream },     { ".flac", "ID3", SF_FORMAT_FLAC, stream },
};

struct Encoding
{
    int subtype;
    int bytesPerSample;
};

constexpr Encoding kEncodings[] = { { SF_FORMAT_PCM_S8, 1 }, { SF_FORMAT_PCM_U8, 1 }, { SF_FORMAT_PCM_16, 2 },
                                    { SF_FORMAT_PCM_24, 3 }, { SF_FORMAT_PCM_32, 4 }, { SF_FORMAT_FLOAT, 4 } };

// Where a unity note sits: the chunk, the offset of the note, and whether it is a little-endian
// 32-bit word (a sampler chunk) or one signed byte (an instrument chunk).
struct NoteField
{
    Family family;
    const char* chunk;
    int offset;
    bool word;
};

constexpr NoteField kNoteFields[] = { { riff, "smpl", 12, true }, { riff, "inst", 0, false }, { aiff, "INST", 0, false } };

bool namesExtension (const Container& c, const juce::String& extension)
{
    return juce::StringArray::fromTokens (c.extensions, false).contains (extension, true);
}

// Whether the file starts as a container of its extension does.
bool startsAsNamed (const platform::PositionalFile& file, const juce::String& extension)
{
    char start[4] {};
    if (file.readAt (0, start, sizeof (start)) != sizeof (start))
        return false;
    for (const auto& c : kContainers)
        if (namesExtension (c, extension) && std::memcmp (start, c.magic, std::strlen (c.magic)) == 0)
            return true;
    return false;
}

const Container* containerOf (int format, const juce::String& extension)
{
    const auto major = format & SF_FORMAT_TYPEMASK;
    for (const auto& c : kContainers)
        if (c.format == major && namesExtension (c, extension))
            return &c;
    return nullptr;
}

// Bytes of one sample of an accepted integer or float encoding, -1 when refused.
int bytesPerSampleOf (int format)
{
    const auto subtype = format & SF_FORMAT_SUBMASK;
    for (const auto& e : kEncodings)
        if (e.subtype == subtype)
            return e.bytesPerSample;
    return -1;
}

SF_CHUNK_ITERATOR* chunkOf (SNDFILE* sound, const char* id)
{
    SF_CHUNK_INFO info {};
    std::strncpy (info.id, id, sizeof (info.id) - 1);
    info.id_size = unsigned (std::strlen (id));
    return sf_get_chunk_iterator (sound, &info);
}

// The declared length of the chunk's data, -1 when the file has no such chunk.
std::int64_t chunkLength (SNDFILE* sound, const char* id)
{
    auto* chunk = chunkOf (sound, id);
    SF_CHUNK_INFO info {};
    if (chunk == nullptr || sf_get_chunk_size (chunk, &info) != SF_ERR_NO_ERROR)
        return -1;
    return std::int64_t (info.datalen);
}

// The first bytes of the chunk's data, zeros past its end; nullopt when the file has no such
// chunk or it cannot be read.
template <std::size_t N>
std::optional<std::array<unsigned char, N>> chunkStart (SNDFILE* sound, const char* id)
{
    std::array<unsigned char, N> bytes {};
    auto* chunk = chunkOf (sound, id);
    if (chunk == nullptr)
        return std::nullopt;
    SF_CHUNK_INFO info {};
    info.data = bytes.data();
    info.datalen = unsigned (N);
    if (sf_get_chunk_data (chunk, &info) != SF_ERR_NO_ERROR)
        return std::nullopt;
    return bytes;
}

std::int64_t bigEndian32 (const unsigned char* b)
{
    return (std::int64_t (b[0]) << 24) | (std::int64_t (b[1]) << 16) | (std::int64_t (b[2]) << 8) | std::int64_t (b[3]);
}

std::int64_t littleEndian32 (const unsigned char* b)
{
    return (std::int64_t (b[3]) << 24) | (std::int64_t (b[2]) << 16) | (std::int64_t (b[1]) << 8) | std::int64_t (b[0]);
}

// The frames the header declares: the whole frames of the data chunk, for AIFF no more than its
// "COMM" chunk gives; libsndfile's count where the container declares none.
std::int64_t declaredFrames (SNDFILE* sound, Family family, std::int64_t bytesPerFrame, sf_count_t found)
{
    if (family == riff)
    {
        const auto length = chunkLength (sound, "data");
        return length < 0 ? found : length / bytesPerFrame;
    }
    if (family == aiff)
    {
        const auto length = chunkLength (sound, "SSND");
        if (length < 0)
            return found;
        const auto common = chunkStart<6> (sound, "COMM");
        const auto soundStart = chunkStart<4> (sound, "SSND");
        if (! common || ! soundStart)
            return 0;
        const auto audioBytes = std::max<std::int64_t> (0, length - 8 - bigEndian32 (soundStart->data()));
        return std::min (bigEndian32 (common->data() + 2), audioBytes / bytesPerFrame);
    }
    return found;
}

class SndfileDecoder final : public OneShotAudioDecoder
{
public:
    SndfileDecoder (SNDFILE* opened, Family familyOfFile) : sound (opened), family (familyOfFile) {}
    ~SndfileDecoder() override { sf_close (sound); }

    bool read (float* interleaved, std::int64_t count) override
    {
        return sf_readf_float (sound, interleaved, sf_count_t (count)) == sf_count_t (count);
    }

    juce::String unityNoteText() const override
    {
        for (const auto& field : kNoteFields)
        {
            if (field.family != family)
                continue;
            const auto bytes = chunkStart<16> (sound, field.chunk);
            if (! bytes)
                continue;
            const auto* at = bytes->data() + field.offset;
            return field.word ? juce::String (littleEndian32 (at)) : juce::String (int (static_cast<signed char> (*at)));
        }
        return {};
    }

private:
    SNDFILE* sound;
    Family family;
};
} // namespace

std::unique_ptr<OneShotAudioDecoder> openSndfileDecoder (const platform::PositionalFile& file, const juce::String& fileExtension)
{
    if (! startsAsNamed (file, fileExtension))
        return nullptr;
    SF_INFO info {};
    auto* opened = sf_open_fd (file.descriptor(), SFM_READ, &info, SF_FALSE);
    if (opened == nullptr)
        return nullptr;
    const auto* container = containerOf (info.format, fileExtension);
    const int sampleBytes = bytesPerSampleOf (info.format);
    if (container == nullptr || sampleBytes < 0 || info.channels < 1)
    {
        sf_close (opened);
        return nullptr;
    }
    auto decoder = std::make_unique<SndfileDecoder> (opened, container->family);
    decoder->channels = info.channels;
    decoder->rate = double (info.samplerate);
    decoder->frames = declaredFrames (opened, container->family, std::int64_t (info.channels) * sampleBytes, info.frames);
    return decoder;
}
} // namespace tarvelo::state
