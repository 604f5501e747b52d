/*
 * Accepts or refuses a text as it stands, without correcting it.
 */
#include "content/ContentIds.h"

namespace tarvelo::state
{
namespace
{
constexpr int kMaxIdCharacters = 128;
constexpr int kMaxNameCharacters = 160;
constexpr const char* kIdCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-";
} // namespace

bool isValidContentId (const juce::String& text)
{
    // containsOnly accepts an empty text, hence the separate test. "a.b" passes; ".a" and "a/b" do
    // not.
    return text.isNotEmpty() && text.length() <= kMaxIdCharacters && text.containsOnly (kIdCharacters)
        && ! text.startsWithChar ('.');
}

bool isValidDisplayName (const juce::String& text)
{
    return text.isNotEmpty() && text.length() <= kMaxNameCharacters && text.trim() == text
        && ! text.containsAnyOf ("\r\n");
}
} // namespace tarvelo::state
