/*
 * Turns arpeggiator settings into a small JSON text and such a text back into a packed word.
 * Reading checks encoding, length and syntax first, then the key count, then the values, and packs
 * the word last, so a refused text leaves the caller's word as it was.
 */
#include "state/ArpeggiatorStateText.h"

#include "platform/BoundedJson.h"

namespace tarvelo::state
{
namespace
{
constexpr int kMaxTextLength = 512;

bool integerIn (const juce::var& v, int low, int high, int& out)
{
    // The range is checked in 64 bits before narrowing, so 4294967297 is refused and cannot wrap
    // to 1.
    if (! platform::isJsonInteger (v) || juce::int64 (v) < low || juce::int64 (v) > high)
        return false;
    out = int (v);
    return true;
}
} // namespace

juce::String writeArpeggiatorState (const dsp::ArpSettings& s)
{
    auto* object = new juce::DynamicObject();
    // The var shares ownership of the reference-counted object, which is freed when root goes.
    juce::var root (object);
    object->setProperty ("version", 1);
    object->setProperty ("enabled", s.enabled);
    object->setProperty ("latch", s.latch);
    object->setProperty ("mode", s.mode);
    object->setProperty ("rate", s.rate);
    object->setProperty ("octaves", s.octaves);
    return juce::JSON::toString (root, true, 15);
}

juce::String writeArpeggiatorWord (std::uint32_t word)
{
    return writeArpeggiatorState (dsp::ArpSettings::decode (word));
}

bool readArpeggiatorState (const juce::String& text, std::uint32_t& word)
{
    juce::var root;
    if (! platform::isValidUtf8 (text) || text.length() > kMaxTextLength || ! platform::parseBoundedJson (text, root))
        return false;
    auto* object = root.getDynamicObject();
    // The count refuses an object with an additional key, which the lookups by name below would
    // not notice.
    if (object == nullptr || object->getProperties().size() != 6)
        return false;

    const auto& p = object->getProperties();
    dsp::ArpSettings s;
    int version = 0;
    if (! integerIn (p["version"], 1, 1, version) || ! p["enabled"].isBool() || ! p["latch"].isBool()
        || ! integerIn (p["mode"], 0, 4, s.mode) || ! integerIn (p["rate"], 0, 7, s.rate)
        || ! integerIn (p["octaves"], 1, 4, s.octaves))
        return false;
    s.enabled = bool (p["enabled"]);
    s.latch = bool (p["latch"]);
    word = s.encode();
    return true;
}
} // namespace tarvelo::state
