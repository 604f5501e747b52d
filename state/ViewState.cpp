/*
 * Stores the editor's view either as a 32-bit word or as a tagged trailer behind the host state
 * tree. Both ways back go through isValid, so a decoded view has every field in range. To find the
 * trailer, the reader measures the state tree with the stream check, compares the tag right after
 * it, then reads the small view tree under its own format.
 */
#include "state/ViewState.h"

#include "state/StateStreamCheck.h"
#include "state/StateTreeParts.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstring>

namespace tarvelo::state
{
namespace
{
constexpr char kTrailerTag[] = "QRVVIEW1";
// The tag's eight characters without the terminating zero, which is neither written nor compared.
constexpr std::size_t kTagLength = 8;
constexpr char kViewTypeName[] = "QUORVANE_VIEW";
const juce::Identifier kViewType (kViewTypeName);

// Version 1 writes seven properties; a later version is read the same way, so a few more are
// passed over. The trailer has no children.
constexpr int kLaterVersionProperties = 8;
constexpr NodeShape kViewShape { kViewTypeName, 7 + kLaterVersionProperties, false, nullptr, 0 };
constexpr TreeFormat kViewFormat { kViewShape, 1 };

bool validWidth (std::int32_t width) noexcept { return width == 0 || (width >= 768 && width <= 2304); }

bool readIntProperty (const juce::ValueTree& tree, const char* name, std::int32_t& out)
{
    // The type is checked before converting, since var would turn a double or a string into an int
    // without complaint.
    const auto& v = tree[name];
    if (! v.isInt())
        return false;
    out = int (v);
    return true;
}

bool readBoolProperty (const juce::ValueTree& tree, const char* name, bool& out)
{
    const auto& v = tree[name];
    if (! v.isBool())
        return false;
    out = bool (v);
    return true;
}
} // namespace

bool ViewState::isValid() const noexcept
{
    // With both dice options off the state is invalid, which also makes an all-zero word invalid.
    return page >= 0 && page <= 3 && envelopeBank >= 0 && envelopeBank <= 5 && lfoBank >= 0 && lfoBank <= 2
        && validWidth (editorWidth) && (randomizePattern || randomizeSound);
}

bool ViewState::operator== (const ViewState& o) const noexcept
{
    return page == o.page && envelopeBank == o.envelopeBank && lfoBank == o.lfoBank && editorWidth == o.editorWidth
        && randomizePattern == o.randomizePattern && randomizeSound == o.randomizeSound;
}

std::uint32_t packViewState (const ViewState& v) noexcept
{
    // From the lowest bit: page 2 bits, envelope bank 3, LFO bank 2, one bit per dice option,
    // width 12. Page 2, envelope bank 5, LFO bank 1, pattern only and width 1024 give 2 + 20 + 32
    // + 128 + 524288 = 524470. The width's 12 bits reach 4095, enough for the largest valid 2304.
    return (std::uint32_t (v.page) & 3u) | ((std::uint32_t (v.envelopeBank) & 7u) << 2)
         | ((std::uint32_t (v.lfoBank) & 3u) << 5) | (v.randomizePattern ? 1u << 7 : 0u)
         | (v.randomizeSound ? 1u << 8 : 0u) | ((std::uint32_t (v.editorWidth) & 0xFFFu) << 9);
}

ViewState unpackViewState (std::uint32_t word) noexcept
{
    ViewState v;
    v.page = std::int32_t (word & 3u);
    v.envelopeBank = std::int32_t ((word >> 2) & 7u);
    v.lfoBank = std::int32_t ((word >> 5) & 3u);
    v.randomizePattern = (word & (1u << 7)) != 0;
    v.randomizeSound = (word & (1u << 8)) != 0;
    v.editorWidth = std::int32_t ((word >> 9) & 0xFFFu);
    // The masks still let through envelope banks 6 and 7, LFO bank 3 and widths outside the range,
    // so the whole word is dropped if one field is bad.
    return v.isValid() ? v : ViewState {};
}

void writeViewState (const ViewState& view, juce::OutputStream& out)
{
    // A default view leaves no trailer, so readViewState then returns false and its caller's view
    // stays as it was.
    if (! view.isValid() || view == ViewState {})
        return;
    juce::ValueTree tree (kViewType);
    tree.setProperty ("version", 1, nullptr);
    tree.setProperty ("page", view.page, nullptr);
    tree.setProperty ("envelopeBank", view.envelopeBank, nullptr);
    tree.setProperty ("lfoBank", view.lfoBank, nullptr);
    tree.setProperty ("editorWidth", view.editorWidth, nullptr);
    tree.setProperty ("randomizePattern", view.randomizePattern, nullptr);
    tree.setProperty ("randomizeSound", view.randomizeSound, nullptr);
    out.write (kTrailerTag, kTagLength);
    tree.writeToStream (out);
}

bool readViewState (const void* data, std::size_t size, ViewState& view)
{
    const auto offset = checkValueTreeStream (data, size, kStateTreeFormat);
    // At least one byte must follow the tag. This also keeps the comparison below inside the data
    // and the remaining size above zero.
    if (! offset || *offset + kTagLength >= size)
        return false;
    const auto* bytes = static_cast<const char*> (data);
    if (std::memcmp (bytes + *offset, kTrailerTag, kTagLength) != 0)
        return false;

    const auto tree = readCheckedValueTree (bytes + *offset + kTagLength, size - *offset - kTagLength, kViewFormat);
    const auto& version = tree["version"];
    // A refused view tree comes back invalid and fails the type test here. Versions above 1 are
    // accepted as long as the fields below still read.
    if (! tree.hasType (kViewType) || ! version.isInt() || int (version) < 1)
        return false;

    // Filled aside and assigned only after every field and the range check pass, so a bad trailer
    // never changes the caller's view half way.
    ViewState read;
    if (! readIntProperty (tree, "page", read.page) || ! readIntProperty (tree, "envelopeBank", read.envelopeBank)
        || ! readIntProperty (tree, "lfoBank", read.lfoBank) || ! readIntProperty (tree, "editorWidth", read.editorWidth)
        || ! readBoolProperty (tree, "randomizePattern", read.randomizePattern)
        || ! readBoolProperty (tree, "randomizeSound", read.randomizeSound) || ! read.isValid())
        return false;
    view = read;
    return true;
}
} // namespace tarvelo::state
