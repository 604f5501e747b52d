#include "state/StateStreamCheck.h"

#include <cstdint>
#include <cstring>

namespace tarvelo::state
{
namespace
{
// Mirrors the markers of the framework's var stream format.
enum Marker : std::uint8_t
{
    kInt = 1, kBoolTrue = 2, kBoolFalse = 3, kDouble = 4, kString = 5, kInt64 = 6, kBinary = 8
};

// The framework's string walk trusts every UTF-8 lead byte, so a string the stream hands it must
// be valid; the limit keeps the validator inside the bytes.
bool isUtf8 (const std::uint8_t* bytes, std::size_t n) noexcept
{
    return n < 0x7fffffff && juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (bytes), int (n));
}

class StreamCursor
{
public:
    StreamCursor (const std::uint8_t* bytes, std::size_t length) noexcept : data (bytes), size (length) {}

    std::size_t position() const noexcept { return pos; }
    std::size_t left() const noexcept { return size - pos; }

    // Bytes of a string value: valid UTF-8 up to their first zero.
    bool utf8 (std::size_t n) noexcept
    {
        return n <= left() && isUtf8 (data + pos, n) && skip (n);
    }

    // Exactly this zero-terminated text.
    bool text (const char* expected) noexcept
    {
        const auto n = std::strlen (expected) + 1;
        return n <= left() && std::memcmp (data + pos, expected, n) == 0 && skip (n);
    }

    bool skip (std::size_t n) noexcept
    {
        if (n > left())
            return false;
        pos += n;
        return true;
    }

    bool byte (std::uint8_t& out) noexcept
    {
        if (left() < 1)
            return false;
        out = data[pos++];
        return true;
    }

    // A zero-terminated string; `nonEmpty` refuses an empty one.
    bool string (bool nonEmpty) noexcept
    {
        const auto* start = data + pos;
        const auto* terminator = static_cast<const std::uint8_t*> (std::memchr (start, 0, left()));
        if (terminator == nullptr || (nonEmpty && terminator == start) || ! isUtf8 (start, std::size_t (terminator - start)))
            return false;
        pos += std::size_t (terminator - start) + 1;
        return true;
    }

    // A compressed int that must be 0..bytes left.
    bool count (std::size_t& out) noexcept
    {
        std::uint8_t sizeByte = 0;
        if (! byte (sizeByte))
            return false;
        if (sizeByte == 0)
        {
            out = 0;
            return true;
        }
        const int numBytes = sizeByte & 0x7f;
        if ((sizeByte & 0x80) != 0 || numBytes > 4 || std::size_t (numBytes) > left())
            return false;
        std::uint32_t value = 0;
        for (int i = 0; i < numBytes; ++i)
            value |= std::uint32_t (data[pos++]) << (8 * i);
        if (value > 0x7fffffffu || value > left())
            return false;
        out = value;
        return true;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
};

// Walks one tree against its format, counting nodes against the format's budget.
class ShapeCheck
{
public:
    ShapeCheck (StreamCursor& cursor, std::size_t maxNodes) noexcept : in (cursor), nodesLeft (maxNodes) {}

    bool node (const NodeShape& shape) noexcept
    {
        std::size_t properties = 0, children = 0;
        if (nodesLeft == 0 || ! in.text (shape.type) || ! in.count (properties)
            || properties > std::size_t (shape.maxProperties))
            return false;
        --nodesLeft;
        for (std::size_t i = 0; i < properties; ++i)
            if (! in.string (true) || ! value (shape.binaryValues))
                return false;
        const auto allowedChildren = shape.child != nullptr ? std::size_t (shape.maxChildren) : 0;
        if (! in.count (children) || children > allowedChildren)
            return false;
        for (std::size_t i = 0; i < children; ++i)
            if (! node (*shape.child))
                return false;
        return true;
    }

private:
    // A var: its size, then a marker and a body that fills the size exactly. No stored format
    // holds var arrays.
    bool value (bool binaryAllowed) noexcept
    {
        std::size_t numBytes = 0;
        std::uint8_t marker = 0;
        if (! in.count (numBytes))
            return false;
        if (numBytes == 0)
            return true;
        if (! in.byte (marker))
            return false;
        const auto rest = numBytes - 1;
        switch (marker)
        {
            case kInt: return rest == 4 && in.skip (4);
            case kInt64:
            case kDouble: return rest == 8 && in.skip (8);
            case kBoolTrue:
            case kBoolFalse: return rest == 0;
            case kString: return in.utf8 (rest);
            case kBinary: return binaryAllowed && in.skip (rest);
            default: return false;
        }
    }

    StreamCursor& in;
    std::size_t nodesLeft;
};
} // namespace

std::optional<std::size_t> checkValueTreeStream (const void* data, std::size_t size, const TreeFormat& format) noexcept
{
    if (data == nullptr || size == 0)
        return std::nullopt;
    StreamCursor in (static_cast<const std::uint8_t*> (data), size);
    if (! ShapeCheck (in, format.maxNodes).node (format.root))
        return std::nullopt;
    return in.position();
}

juce::ValueTree readCheckedValueTree (const void* data, std::size_t size, const TreeFormat& format, std::size_t* end)
{
    const auto length = checkValueTreeStream (data, size, format);
    if (! length)
        return {};
    juce::MemoryInputStream in (data, *length, false);
    auto tree = juce::ValueTree::readFromStream (in);
    if (end != nullptr)
        *end = std::size_t (in.getPosition());
    return tree;
}
} // namespace tarvelo::state
