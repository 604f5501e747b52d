// Linux: realpath(3) follows every link and mount point of the path.
#include "platform/CanonicalPath.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace tarvelo::platform
{
std::optional<juce::File> canonicalPath (const juce::File& item)
{
    const auto path = item.getFullPathName();
    if (path.isEmpty())
        return std::nullopt;
    const std::unique_ptr<char, decltype (&std::free)> resolved (realpath (path.toRawUTF8(), nullptr), &std::free);
    if (resolved == nullptr || resolved.get()[0] != '/')
        return std::nullopt;
    // A link may lead to a name that is not UTF-8, which no juce::File can name.
    const auto length = std::strlen (resolved.get());
    if (length > std::size_t (std::numeric_limits<int>::max())
        || ! juce::CharPointer_UTF8::isValidString (resolved.get(), int (length)))
        return std::nullopt;
    return juce::File (juce::String::fromUTF8 (resolved.get(), int (length)));
}
} // namespace tarvelo::platform
