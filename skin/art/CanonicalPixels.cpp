/*
 * Builds the JSON text that describes a pixel buffer, and hashes such a text together with the
 * pixels. Equal bytes in a different shape, such as 2 × 1 and 1 × 2, get different digests because
 * the size is in the text. The hashing step takes the text as given and does not compare it with
 * the number of pixels.
 */
#include "skin/art/CanonicalPixels.h"

#include "content/integrity/Sha256Hasher.h"

namespace tarvelo::skin::native
{
namespace
{
enum class Kind
{
    text,   // a quoted text
    number, // the value as written
    width,
    height,
};

struct Member
{
    const char* key;
    Kind kind;
    const char* value;
};

// In the order they are written.
constexpr Member kMembers[] {
    { "alpha", Kind::text, "straight" },
    { "bits_per_channel", Kind::number, "8" },
    { "channels", Kind::text, "RGBA" },
    { "color_encoding", Kind::text, "display-referred-sRGB" },
    { "height", Kind::height, nullptr },
    { "origin", Kind::text, "top-left" },
    { "packing", Kind::text, "tight" },
    { "row_order", Kind::text, "top-to-bottom" },
    { "width", Kind::width, nullptr },
};

// Escapes nothing, so the table's keys and texts must stay free of quotes, backslashes and control
// characters.
juce::String quoted (const char* text) { return "\"" + juce::String (text) + "\""; }

juce::String valueOf (const Member& member, int width, int height)
{
    switch (member.kind)
    {
        case Kind::text: return quoted (member.value);
        case Kind::number: return member.value;
        case Kind::width: return juce::String (width);
        case Kind::height: break;
    }
    return juce::String (height);
}
} // namespace

// Each byte counts in the digest, so a new order, value or space changes the digest of every
// image.
juce::String canonicalDescriptorText (int width, int height)
{
    juce::StringArray members;
    for (const auto& member : kMembers)
        members.add (quoted (member.key) + ":" + valueOf (member, width, height));
    return "{" + members.joinIntoString (",") + "}";
}

juce::String canonicalPixelSha256 (const juce::String& descriptorText, const juce::MemoryBlock& rgba)
{
    state::Sha256Hasher hasher;
    // The text with its terminating zero byte.
    hasher.feed (descriptorText.toRawUTF8(), descriptorText.getNumBytesAsUTF8() + 1);
    hasher.feed (rgba.getData(), rgba.getSize());
    return state::Sha256Hasher::toHex (hasher.finish());
}
} // namespace tarvelo::skin::native
