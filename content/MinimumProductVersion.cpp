/*
 * Splits the text at its points and accepts plain digits only: "1.20.3" gives 1, 20 and 3, while
 * "1.2", "1..3" and "1.2.-3" are refused.
 */
#include "content/MinimumProductVersion.h"

namespace tarvelo::state
{
namespace
{
constexpr int kMaxVersionPartDigits = 4;
} // namespace

bool parseMinimumProductVersion (const juce::String& text, VersionTriple& version)
{
    const auto parts = juce::StringArray::fromTokens (text, ".", "");
    if (parts.size() != int (version.size()))
        return false;
    for (int i = 0; i < parts.size(); ++i)
    {
        const auto& part = parts[i];
        if (part.isEmpty() || part.length() > kMaxVersionPartDigits || ! part.containsOnly ("0123456789"))
            return false;
        // Parts are stored as they are read, so "4.5.x" returns false with 4 and 5 already
        // written; use the result only after true.
        version[std::size_t (i)] = part.getIntValue();
    }
    return true;
}
} // namespace tarvelo::state
