/*
 * Inflates a tile's zlib data into a buffer the caller owns, through one z_stream kept from tile
 * to tile. start points the stream at the output, feed advances it chunk by chunk, and
 * finishedWith judges the result from the flags they left and the output space still free.
 */
#include "skin/OrderTileInflater.h"

#include <zlib.h>

namespace tarvelo::skin::native
{
struct OrderTileInflater::Stream
{
    z_stream z {};
    bool initialised = false;
    bool ended = false;
    bool failed = false;
    std::size_t capacity = 0;
};

OrderTileInflater::OrderTileInflater() : stream (std::make_unique<Stream>()) {}

OrderTileInflater::~OrderTileInflater()
{
    if (stream->initialised)
        inflateEnd (&stream->z);
}

bool OrderTileInflater::start (std::uint8_t* output, std::size_t capacity)
{
    auto& s = *stream;
    // The first start allocates zlib's state and later ones only reset it, so a single inflateEnd
    // in the destructor releases it.
    const auto status = s.initialised ? inflateReset (&s.z) : inflateInit (&s.z);
    s.initialised = s.initialised || status == Z_OK;
    s.ended = false;
    s.failed = status != Z_OK;
    s.capacity = capacity;
    s.z.next_out = output;
    s.z.avail_out = uInt (capacity);
    return ! s.failed;
}

bool OrderTileInflater::feed (const std::uint8_t* input, std::size_t numBytes)
{
    auto& s = *stream;
    if (s.ended || s.failed || s.z.avail_out == 0)
        return false;
    s.z.next_in = const_cast<Bytef*> (input);
    s.z.avail_in = uInt (numBytes);
    while (s.z.avail_in > 0 && s.z.avail_out > 0)
    {
        const auto status = inflate (&s.z, Z_NO_FLUSH);
        if (status == Z_STREAM_END)
        {
            s.ended = true;
            return false;
        }
        if (status != Z_OK)
        {
            s.failed = true;
            return false;
        }
    }
    return s.z.avail_out > 0;
}

bool OrderTileInflater::finishedWith (std::size_t expectedBytes) const
{
    const auto& s = *stream;
    // The difference is the bytes written: with a capacity of 100 and 40 still free, only an
    // expected 60 passes.
    return s.ended && ! s.failed && s.capacity - s.z.avail_out == expectedBytes;
}
} // namespace tarvelo::skin::native
