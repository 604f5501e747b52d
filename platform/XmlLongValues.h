#pragma once

#include "platform/XmlMarkupScan.h"

#include <juce_core/juce_core.h>

#include <string_view>
#include <vector>

// Long attribute values holding entity references, kept out of the framework's parser, which
// appends each reference to the value with a fresh copy of all of it: a value carrying megabytes
// of quoted JSON spends almost its whole parse there. Each such value is handed to the parser as
// a short marker and put back into the parsed element decoded in one pass, reference by
// reference as the parser decodes them, so the result is the one the parser would give. [any]
namespace tarvelo::platform
{
class XmlLongValues
{
public:
    static constexpr std::size_t kMinBytes = 4096;

    // The values of the text that the markup scan listed, in text order.
    XmlLongValues (std::string_view text, std::vector<XmlValueSpan> values);

    // Whether the parser should see the text with markers: there are long values and no byte of
    // the text could be taken for a marker.
    [[nodiscard]] bool shouldStandIn() const noexcept;

    // The text with each listed value replaced by its marker.
    [[nodiscard]] juce::String textWithMarkers() const;

    // Puts the decoded values back where the parser returned their markers; false when an element
    // holding a marker repeats an attribute name, which a put-back by name cannot address.
    [[nodiscard]] bool restore (juce::XmlElement& element) const;

private:
    std::string_view text;
    std::vector<XmlValueSpan> spans;
};
} // namespace tarvelo::platform
