#include "platform/BoundedJson.h"

#include <limits>

namespace tarvelo::platform
{
namespace
{
// The framework's parser gathers a number's integer digits in a 64-bit integer before it looks
// for a fraction; more than 18 of them overflow it.
constexpr int kMaxIntegerDigits = 18;

// It gathers an exponent's digits, past leading zeros, in an int: more than 9 of them overflow it.
constexpr int kMaxExponentDigits = 9;

bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }

// Follows strings the way the framework's parser does (either quote, backslash escapes), so the
// depth seen here is the depth the parser would reach before it can fail. Works on the UTF-8
// bytes: quotes, brackets and white space are ASCII, which no multi-byte sequence contains.
bool hasBoundedShape (const char* p)
{
    int depth = 0;
    bool opened = false;
    char quote = 0;
    int integerDigits = 0;
    bool pastIntegerPart = false;
    int exponentDigits = -1; // -1: not in an exponent

    char previous = 0;
    for (; *p != 0; previous = *p, ++p)
    {
        const auto c = *p;
        if (quote == 0)
        {
            // A fraction without an integer digit (".5", "-.5") is not JSON; the framework's
            // parser would read the point as a digit and gather the fraction into its integer.
            if (c == '.' && ! isDigit (previous))
                return false;
            if (isDigit (c) && ! pastIntegerPart && ++integerDigits > kMaxIntegerDigits)
                return false;
            if (! isDigit (c))
                integerDigits = 0;
            if ((c == 'e' || c == 'E') && (isDigit (previous) || previous == '.'))
                exponentDigits = 0;
            else if (exponentDigits >= 0 && isDigit (c))
            {
                if ((c != '0' || exponentDigits > 0) && ++exponentDigits > kMaxExponentDigits)
                    return false;
            }
            else if (! ((c == '+' || c == '-') && (previous == 'e' || previous == 'E')))
                exponentDigits = -1;
            if (c == '.' || c == 'e' || c == 'E')
                pastIntegerPart = true;
            else if (! isDigit (c) && c != '+' && c != '-')
                pastIntegerPart = false;
        }
        if (quote != 0)
        {
            if (c == '\\')
            {
                if (*++p == 0)
                    return false;
            }
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (opened && depth == 0)
        {
            if (! juce::CharacterFunctions::isWhitespace (c))
                return false;
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[' || c == '{')
        {
            opened = true;
            if (++depth > kMaxJsonDepth)
                return false;
        }
        else if (c == ']' || c == '}')
        {
            if (--depth < 0)
                return false;
        }
    }
    return opened && depth == 0 && quote == 0;
}

} // namespace

bool isValidUtf8 (const juce::String& text)
{
    const auto bytes = text.getNumBytesAsUTF8();
    return bytes < size_t (std::numeric_limits<int>::max())
        && juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), int (bytes));
}

bool parseBoundedJson (const juce::String& text, juce::var& result)
{
    result = juce::var();
    if (! isValidUtf8 (text) || ! hasBoundedShape (text.toRawUTF8()))
        return false;
    try
    {
        juce::var parsed;
        if (juce::JSON::parse (text, parsed).failed() || ! (parsed.isArray() || parsed.isObject()))
            return false;
        result = std::move (parsed);
        return true;
    }
    catch (...)
    {
        return false;
    }
}
} // namespace tarvelo::platform
