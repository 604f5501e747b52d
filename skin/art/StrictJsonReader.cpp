/*
 * Parses one JSON document by recursive descent over a byte range into a juce::var tree. The
 * readers share one cursor, position: each starts at it and leaves it just behind what it
 * consumed. readValue picks the reader from the first byte, and the object and array readers call
 * it again one level deeper. A failure throws, so no partial tree gets out. The bytes are not
 * copied and must outlive the reading, and the cursor, value count and key names are not reset, so
 * one reader serves one document.
 */
#include "skin/art/StrictJsonReader.h"

#include "skin/art/ArtTexts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

namespace tarvelo::skin::native
{
namespace
{
// Being noreturn, it may end a function such as readValue in place of a return.
[[noreturn]] void fail (const char* reason)
{
    throw std::runtime_error (std::string (artText::kInvalidJson) + reason);
}

bool isWhitespace (std::uint8_t byte) noexcept
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

bool isDigit (std::uint8_t byte) noexcept { return byte >= '0' && byte <= '9'; }

// Bytes that a string appends unchanged: neither the closing quote, a backslash, a control
// character nor the lead of a multi-byte sequence.
bool isPlainStringByte (std::uint8_t byte) noexcept
{
    return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

// The lead bytes of multi-byte UTF-8: the range, the sequence length, the bits the lead carries
// and the smallest code point of that length.
struct Utf8Lead
{
    // first is not always the bare marker: 0xC0 and 0xC1 could only lead overlong two-byte forms,
    // so that row starts at 0xC2.
    std::uint8_t first, last;
    std::uint64_t length;
    std::uint8_t marker, payloadMask;
    std::uint32_t smallest;
};

constexpr std::array<Utf8Lead, 3> kUtf8Leads { {
    { 0xC2, 0xDF, 2, 0xC0, 0x1F, 0x80 },
    { 0xE0, 0xEF, 3, 0xE0, 0x0F, 0x800 },
    { 0xF0, 0xF4, 4, 0xF0, 0x07, 0x10000 },
} };

constexpr std::uint32_t kLargestCodePoint = 0x10FFFF;
constexpr std::uint32_t kHighSurrogates = 0xD800;
constexpr std::uint32_t kLowSurrogates = 0xDC00;
constexpr std::uint32_t kSurrogatesEnd = 0xE000;

bool isSurrogate (std::uint32_t unit) noexcept { return unit >= kHighSurrogates && unit < kSurrogatesEnd; }
bool isLowSurrogate (std::uint32_t unit) noexcept { return unit >= kLowSurrogates && unit < kSurrogatesEnd; }

// The shortest UTF-8 form of a code point of 1..0x10FFFF outside the surrogates.
void appendUtf8 (std::string& bytes, std::uint32_t codePoint)
{
    if (codePoint < 0x80)
    {
        bytes.push_back (char (codePoint));
        return;
    }
    // U+20AC takes the three-byte row: 0xE0 | 2 gives E2, then the two lower groups of six bits
    // give 82 and AC.
    const auto& lead = codePoint < 0x800 ? kUtf8Leads[0] : codePoint < 0x10000 ? kUtf8Leads[1] : kUtf8Leads[2];
    const auto continuations = lead.length - 1;
    bytes.push_back (char (lead.marker | (codePoint >> (6 * continuations))));
    for (auto k = continuations; k-- > 0;)
        bytes.push_back (char (0x80 | ((codePoint >> (6 * k)) & 0x3F)));
}

int hexDigitValue (std::uint8_t byte) noexcept
{
    if (isDigit (byte))
        return byte - '0';
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    return -1;
}

// The integer of a run of decimal digits; the magnitude is checked before every step so it never
// wraps. int when it fits 32 bits, else int64.
juce::var integerOf (const std::uint8_t* digits, const std::uint8_t* end, bool negative)
{
    constexpr auto kLargest = std::uint64_t (std::numeric_limits<std::int64_t>::max());
    // A negative number may have a magnitude one larger, because the int64 range reaches down to
    // −2^63.
    const auto limit = negative ? kLargest + 1 : kLargest;
    std::uint64_t magnitude = 0;
    for (auto* d = digits; d != end; ++d)
    {
        const auto digit = std::uint64_t (*d - '0');
        // The division asks, without computing it, whether magnitude × 10 + digit would pass the
        // limit. After 922337203685477580 a positive number may still take the digit 7, which
        // gives the largest int64, but not 8.
        if (magnitude > (limit - digit) / 10)
            fail (artText::kIntegerRange);
        magnitude = magnitude * 10 + digit;
    }
    // A magnitude of 2^63 has no positive int64 to negate, so the minimum is returned directly.
    const auto value = ! negative ? std::int64_t (magnitude)
                     : magnitude == kLargest + 1 ? std::numeric_limits<std::int64_t>::min()
                                                 : -std::int64_t (magnitude);
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return int (value);
    return juce::int64 (value);
}

// The whole text of a number with a fraction or exponent, converted without a locale.
juce::var doubleOf (const std::uint8_t* text, const std::uint8_t* end)
{
    double value = 0.0;
    const auto* first = reinterpret_cast<const char*> (text);
    const auto* last = reinterpret_cast<const char*> (end);
    const auto [stop, error] = std::from_chars (first, last, value);
    // stop must reach the end, so no part of the text is silently dropped; 1e400 is refused as out
    // of range.
    if (error != std::errc() || stop != last || ! std::isfinite (value))
        fail (artText::kFloatingRange);
    return value;
}
} // namespace

StrictJsonReader::StrictJsonReader (const std::uint8_t* bytes, std::uint64_t numBytes, std::uint64_t maxDocumentBytes,
                                    std::uint64_t maxValueCount, state::CancelCheck check)
    : data (bytes), size (numBytes), maxValues (maxValueCount), cancelCheck (std::move (check))
{
    // The limits themselves are checked before the document, so an unusable limit is reported even
    // when the data is missing.
    if (maxDocumentBytes < 1 || maxDocumentBytes > kMaxDocumentBytes || maxValues < 1 || maxValues > kMaxValues)
        fail (artText::kParserLimits);
    if (data == nullptr || size == 0 || size > maxDocumentBytes)
        fail (artText::kDocumentSize);
}

juce::var StrictJsonReader::readDocument()
{
    auto document = readValue (0);
    skipWhitespace();
    // Whitespace may follow the root value, but a second value or any other byte may not.
    if (position != size)
        fail (artText::kTrailingBytes);
    return document;
}

juce::var StrictJsonReader::readValue (std::uint64_t depth)
{
    skipWhitespace();
    // Running out of text and running out of allowed values give the same message. Containers
    // count as values too: with a limit of 1, [] passes and [1] fails.
    if (position >= size || valueCount >= maxValues)
        fail (artText::kMissingValue);
    ++valueCount;
    // The remainder is compared with 1, not 0, so the very first value already asks, given an
    // interval above 1. Only values are counted, so one long string is read without asking in
    // between.
    if (valueCount % kCancelInterval == 1 && cancelCheck && cancelCheck())
        fail (artText::kCancelled);
    const auto byte = data[position];
    if (byte == '{' || byte == '[')
    {
        // depth is the number of containers around this value, 0 for the root. The bound also
        // limits the recursion, and with it the stack used by hostile or broken nesting.
        if (depth >= kContainerDepths)
            fail (artText::kNestingDepth);
        return byte == '{' ? readObject (depth) : readArray (depth);
    }
    if (byte == '"')
    {
        const auto bytes = readString();
        // readString lets no NUL through and passes on only valid UTF-8, so the conversion keeps
        // the whole text.
        return juce::String::fromUTF8 (bytes.data(), int (bytes.size()));
    }
    if (byte == '-' || isDigit (byte))
        return readNumber();
    if (byte == 't' || byte == 'f' || byte == 'n')
        return readLiteral();
    fail (artText::kUnexpectedToken);
}

juce::var StrictJsonReader::readObject (std::uint64_t depth)
{
    ++position;
    // The var made from object.get() holds its own reference, so the object survives when this
    // pointer goes.
    juce::DynamicObject::Ptr object (new juce::DynamicObject());
    skipWhitespace();
    if (consume ('}'))
        return object.get();
    std::set<std::string> keys;
    for (;;)
    {
        skipWhitespace();
        const auto [key, added] = keys.insert (readString());
        if (! added)
            fail (artText::kDuplicateKey);
        // keyNames spans the whole document, unlike keys, so a name repeated in many objects
        // counts once. Stored names become juce::Identifiers, which live in a global string pool,
        // and this bounds how many one document adds.
        if (keyNames.insert (*key).second && keyNames.size() > kMaxKeyNames)
            fail (artText::kKeyNameBound);
        skipWhitespace();
        if (! consume (':'))
            fail (artText::kMissingColon);
        auto value = readValue (depth + 1);
        // An empty key takes part in the duplicate test and its value is fully parsed, but the
        // member is not stored.
        if (! key->empty())
            object->setProperty (juce::String::fromUTF8 (key->data(), int (key->size())), std::move (value));
        skipWhitespace();
        if (consume ('}'))
            return object.get();
        // After a comma the loop demands another key, so {"a":1,} fails at the closing brace.
        if (! consume (','))
            fail (artText::kMissingObjectComma);
    }
}

juce::var StrictJsonReader::readArray (std::uint64_t depth)
{
    ++position;
    juce::Array<juce::var> elements;
    skipWhitespace();
    if (consume (']'))
        return elements;
    for (;;)
    {
        // After a comma a value must follow, so [1,] fails here, because readValue finds no value
        // starting with a bracket that closes.
        elements.add (readValue (depth + 1));
        skipWhitespace();
        if (consume (']'))
            return elements;
        if (! consume (','))
            fail (artText::kMissingArrayComma);
    }
}

juce::var StrictJsonReader::readLiteral()
{
    const auto first = data[position];
    const std::string_view text = first == 't' ? "true" : first == 'f' ? "false" : "null";
    // Only the word itself is matched. In truex the x is left for the caller, which finds neither
    // a comma nor an end there.
    for (const auto letter : text)
    {
        if (position >= size || data[position] != std::uint8_t (letter))
            fail (artText::kInvalidLiteral);
        ++position;
    }
    // null becomes a void var, the same as a default-constructed one.
    if (first == 'n')
        return {};
    return first == 't';
}

std::string StrictJsonReader::readString()
{
    if (! consume ('"'))
        fail (artText::kStringStart);
    std::string bytes;
    for (;;)
    {
        const auto run = position;
        // Plain bytes are gathered and appended as one run; the loop stops only at a byte that
        // needs a decision or at the end of the data.
        while (position < size && isPlainStringByte (data[position]))
            ++position;
        bytes.append (reinterpret_cast<const char*> (data + run), std::size_t (position - run));
        if (position >= size)
            fail (artText::kUnterminatedString);
        const auto byte = data[position];
        if (byte == '"')
        {
            ++position;
            return bytes;
        }
        if (byte < 0x20)
            fail (artText::kControlCharacter);
        if (byte >= 0x80)
            readUtf8Sequence (bytes);
        else
            readEscape (bytes);
    }
}

void StrictJsonReader::readEscape (std::string& bytes)
{
    // The cursor stands on the backslash; this steps to the letter, which is consumed below, so
    // readUnicodeEscape starts at the first hex digit.
    if (++position >= size)
        fail (artText::kTruncatedEscape);
    static constexpr std::array<std::pair<char, char>, 8> kEscapes { {
        { '"', '"' }, { '/', '/' }, { '\\', '\\' }, { 'b', '\b' }, { 'f', '\f' }, { 'n', '\n' }, { 'r', '\r' }, { 't', '\t' },
    } };
    const auto letter = char (data[position++]);
    if (letter == 'u')
    {
        readUnicodeEscape (bytes);
        return;
    }
    const auto escape = std::find_if (kEscapes.begin(), kEscapes.end(), [letter] (const auto& e) { return e.first == letter; });
    if (escape == kEscapes.end())
        fail (artText::kUnsupportedEscape);
    bytes.push_back (escape->second);
}

void StrictJsonReader::readUnicodeEscape (std::string& bytes)
{
    std::uint32_t codePoint = readHex4();
    // Low surrogates are ruled out first, so the wider isSurrogate test that follows can only mean
    // a high one.
    if (isLowSurrogate (codePoint))
        fail (artText::kUnpairedLowSurrogate);
    if (isSurrogate (codePoint))
    {
        // position never passes size, so the unsigned difference cannot wrap.
        if (size - position < 2 || data[position] != '\\' || data[position + 1] != 'u')
            fail (artText::kHighSurrogateAlone);
        position += 2;
        const std::uint32_t low = readHex4();
        if (! isLowSurrogate (low))
            fail (artText::kInvalidLowSurrogate);
        codePoint = 0x10000 + (codePoint - kHighSurrogates) * 0x400 + (low - kLowSurrogates);
    }
    // A NUL would end the text early in a null-terminated juce::String.
    if (codePoint == 0)
        fail (artText::kNulString);
    appendUtf8 (bytes, codePoint);
}

std::uint16_t StrictJsonReader::readHex4()
{
    if (size - position < 4)
        fail (artText::kTruncatedUnicodeEscape);
    std::uint32_t unit = 0;
    for (int k = 0; k < 4; ++k)
    {
        const auto digit = hexDigitValue (data[position++]);
        if (digit < 0)
            fail (artText::kInvalidUnicodeEscape);
        unit = unit * 16 + std::uint32_t (digit);
    }
    return std::uint16_t (unit);
}

void StrictJsonReader::readUtf8Sequence (std::string& bytes)
{
    const auto leadByte = data[position];
    const auto lead = std::find_if (kUtf8Leads.begin(), kUtf8Leads.end(),
                                    [leadByte] (const Utf8Lead& l) { return leadByte >= l.first && leadByte <= l.last; });
    // A stray continuation byte (80 to BF), C0, C1 and F5 to FF match no row and end here.
    if (lead == kUtf8Leads.end())
        fail (artText::kInvalidUtf8Lead);
    if (size - position < lead->length)
        fail (artText::kTruncatedUtf8);
    std::uint32_t codePoint = leadByte & lead->payloadMask;
    for (std::uint64_t k = 1; k < lead->length; ++k)
    {
        const auto continuation = data[position + k];
        if ((continuation & 0xC0) != 0x80)
            fail (artText::kInvalidUtf8Continuation);
        codePoint = (codePoint << 6) | (continuation & 0x3Fu);
    }
    // Well-formed bytes can still encode a forbidden value: E0 80 80 gives 0, below 0x800; ED A0
    // 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000, above the largest code point.
    if (codePoint < lead->smallest || isSurrogate (codePoint) || codePoint > kLargestCodePoint)
        fail (artText::kInvalidUtf8Scalar);
    // The checked bytes are copied as they stand, and the cursor moves only now, so the offsets
    // above all count from the lead byte.
    bytes.append (reinterpret_cast<const char*> (data + position), std::size_t (lead->length));
    position += lead->length;
}

// Walks the number by the JSON grammar first and converts it afterwards, so the converters see
// only well-formed text. The notation decides the type: 100 becomes an integer, while 1e2 and
// 100.0 become doubles.
juce::var StrictJsonReader::readNumber()
{
    const auto start = position;
    const bool negative = consume ('-');
    if (! atDigit())
        fail (artText::kMissingIntegerDigits);
    // A leading 0 must stand alone: 0, −0 and 0.5 pass, 01 does not.
    if (consume ('0'))
    {
        if (atDigit())
            fail (artText::kLeadingZero);
    }
    else
    {
        skipDigits();
    }
    const auto integerEnd = position;
    bool integral = true;
    if (consume ('.'))
    {
        if (! atDigit())
            fail (artText::kMissingFractionDigits);
        skipDigits();
        integral = false;
    }
    if (consume ('e') || consume ('E'))
    {
        // At most one sign is taken; in 1e+-5 the minus then fails the digit test.
        if (! consume ('+'))
            (void) consume ('-');
        if (! atDigit())
            fail (artText::kMissingExponentDigits);
        skipDigits();
        integral = false;
    }
    // integerOf expects digits only, so the minus is skipped and passed as a flag, while doubleOf
    // gets the text with its sign.
    if (integral)
        return integerOf (data + start + (negative ? 1 : 0), data + integerEnd, negative);
    return doubleOf (data + start, data + position);
}

void StrictJsonReader::skipWhitespace() noexcept
{
    while (position < size && isWhitespace (data[position]))
        ++position;
}

void StrictJsonReader::skipDigits() noexcept
{
    while (atDigit())
        ++position;
}

// The bound is tested before the byte is read, so the end of the data counts as no digit.
bool StrictJsonReader::atDigit() const noexcept { return position < size && isDigit (data[position]); }

// On a mismatch or at the end of the data the cursor stays put, which lets callers try one byte
// after another.
bool StrictJsonReader::consume (std::uint8_t byte) noexcept
{
    if (position >= size || data[position] != byte)
        return false;
    ++position;
    return true;
}
} // namespace tarvelo::skin::native
