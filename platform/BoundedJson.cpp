#include "platform/BoundedJson.h"

#include "platform/JsonLongLiterals.h"

#include <cstring>
#include <limits>

namespace tarvelo::platform
{
namespace
{
// The framework's parser gathers a number's integer digits in a 64-bit integer before it looks
// for a fraction; more than 18 of them overflow it.
constexpr int kMaxIntegerDigits = 18;
// Its double reader gathers the exponent's digits (past leading zeros) in an int; a double has
// no use for more than three.
constexpr int kMaxExponentDigits = 3;
// Longer than any number the framework's writer prints (at most 17 significant digits, a sign,
// a point and a signed three-digit exponent, or a 64-bit integer).
constexpr int kMaxNumberLength = 32;

bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }

bool isNumberCharacter (char c) noexcept
{
    return isDigit (c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// One run of number characters outside strings, refused as soon as it holds what the
// framework's number readers cannot take safely. Runs also cover the "e" of true and false,
// which no digit follows.
class NumberRun
{
public:
    // False when the character, following `previous`, makes the run one the parser must not see.
    bool take (char c, char previous) noexcept
    {
        if (! isNumberCharacter (c))
        {
            *this = {};
            return true;
        }
        if (++length > kMaxNumberLength)
            return false;
        // A fraction without an integer digit (".5", "-.5") is not JSON; the framework's parser
        // would read the point as a digit and gather the fraction into its integer.
        if (c == '.')
        {
            part = Part::fraction;
            return isDigit (previous);
        }
        if (c == 'e' || c == 'E')
        {
            part = Part::exponent;
            return true;
        }
        if (! isDigit (c))
            return true;
        if (part == Part::integer)
            return ++integerDigits <= kMaxIntegerDigits;
        if (part == Part::exponent && (c != '0' || exponentDigits > 0))
            return ++exponentDigits <= kMaxExponentDigits;
        return true;
    }

private:
    enum class Part { integer, fraction, exponent };
    Part part = Part::integer;
    int length = 0, integerDigits = 0, exponentDigits = 0;
};

// Follows strings the way the framework's parser does (either quote, backslash escapes), so the
// depth seen here is the depth the parser would reach before it can fail. Works on the UTF-8
// bytes: quotes, brackets and white space are ASCII, which no multi-byte sequence contains.
// Notes the long literals on the way.
bool hasBoundedShape (const char* p, JsonLongLiterals& literals)
{
    int depth = 0;
    bool opened = false;
    char quote = 0;
    NumberRun number;

    char previous = 0;
    for (; *p != 0; previous = *p, ++p)
    {
        const auto c = *p;
        if (quote == 0 && ! number.take (c, previous))
            return false;
        if (quote != 0)
        {
            literals.noteOtherByte (p);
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
        {
            quote = c;
            p = literals.skipPlainRun (p + 1, quote) - 1;
        }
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

std::size_t utf8ByteCount (const juce::String& text) noexcept
{
    return std::strlen (text.toRawUTF8());
}

bool isValidUtf8 (const juce::String& text)
{
    const auto bytes = utf8ByteCount (text);
    return bytes < size_t (std::numeric_limits<int>::max())
        && juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), int (bytes));
}

bool parseBoundedJson (const juce::String& text, juce::var& result)
{
    result = juce::var();
    JsonLongLiterals literals;
    if (! isValidUtf8 (text) || ! hasBoundedShape (text.toRawUTF8(), literals))
        return false;
    try
    {
        const bool standIn = literals.shouldStandIn();
        juce::var parsed;
        if (juce::JSON::parse (standIn ? literals.textWithMarkers (text.toRawUTF8()) : text, parsed).failed()
            || ! (parsed.isArray() || parsed.isObject()))
            return false;
        if (standIn)
            literals.restore (parsed);
        result = std::move (parsed);
        return true;
    }
    catch (...)
    {
        return false;
    }
}
} // namespace tarvelo::platform
