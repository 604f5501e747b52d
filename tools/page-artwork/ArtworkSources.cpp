/*
 * Turns PNG bytes into C++ source text and parses that text back into bytes. Writers and readers
 * build every array declaration through arrayOpening, so both directions agree on the text that
 * marks an array's start. The readers decode the array bodies loosely, then regenerate the
 * complete source from the bytes and compare it with the input. That comparison is what rejects a
 * change outside the arrays or in their layout, and it also means that any edit to a writer's text
 * makes its reader refuse sources written before the edit.
 */
#include "ArtworkSources.h"

#include "pages/artwork/EmbeddedArtwork.h"

namespace tarvelo::tools::artwork
{
namespace
{
constexpr int kBytesPerLine = 16;
const char* const kLogoArray = "kLogoPng";
const char* const kNameplateArray = "kNameplate";
const char* const kScopeBadgeArray = "kScopeBadge";

juce::String arrayOpening (const char* type, const char* name) { return juce::String (type) + " " + name + "[] = {\n"; }

// The lines between an array's opening and its closing "};", or nothing when either is missing.
std::optional<juce::StringArray> arrayLines (const juce::String& text, const juce::String& opening)
{
    const int start = text.indexOf (opening);
    if (start < 0)
        return std::nullopt;
    const int bodyStart = start + opening.length();
    // The search starts after the opening, so a "};" belonging to an earlier array cannot end this
    // one.
    const int end = text.indexOf (bodyStart, "};\n");
    if (end < 0)
        return std::nullopt;
    // Without the trim, the last newline would yield an extra empty line, which readPieces rejects
    // as an empty piece.
    return juce::StringArray::fromLines (text.substring (bodyStart, end).trimEnd());
}

juce::String logoArray (const juce::MemoryBlock& png)
{
    juce::String body = arrayOpening ("const unsigned char", kLogoArray);
    const auto* bytes = static_cast<const unsigned char*> (png.getData());
    for (size_t i = 0; i < png.getSize(); ++i)
    {
        // Digits are lower case and padded, so byte 10 becomes "0x0a"; readLogoSource insists on
        // exactly this four-character form.
        body << (i % kBytesPerLine == 0 ? "    " : " ") << "0x" << juce::String::toHexString (int (bytes[i])).paddedLeft ('0', 2) << ",";
        // The second condition closes a short last line: 18 bytes give one line of 16 and one of
        // 2.
        if (i % kBytesPerLine == kBytesPerLine - 1 || i + 1 == png.getSize())
            body << "\n";
    }
    return body + "};\n";
}

juce::String piecesArray (const char* name, const juce::MemoryBlock& png)
{
    juce::String body = arrayOpening ("const char* const", name);
    for (const auto& piece : base64Pieces (png))
        body << "    \"" << piece << "\",\n";
    return body + "};\n";
}

std::optional<juce::MemoryBlock> readPieces (const juce::String& text, const char* name)
{
    const auto lines = arrayLines (text, arrayOpening ("const char* const", name));
    if (! lines)
        return std::nullopt;
    juce::MemoryOutputStream decoded;
    for (const auto& line : *lines)
    {
        // Strips the quotes and the comma, so "QUJD", becomes QUJD; a line without an opening
        // quote ends up empty and fails below.
        const auto piece = line.trim().fromFirstOccurrenceOf ("\"", false, false).upToLastOccurrenceOf ("\",", false, false);
        // Pieces are decoded one by one into the same stream, which works only because
        // base64Pieces cuts between whole groups.
        if (piece.isEmpty() || ! juce::Base64::convertFromBase64 (decoded, piece))
            return std::nullopt;
    }
    return decoded.getMemoryBlock();
}
} // namespace

juce::StringArray base64Pieces (const juce::MemoryBlock& bytes)
{
    // Four Base64 characters carry three bytes, so a cut at a multiple of 4 never splits a byte
    // across pieces.
    static_assert (ui::artwork::kMaxBase64Piece % 4 == 0);
    const auto text = juce::Base64::toBase64 (bytes.getData(), bytes.getSize());
    juce::StringArray pieces;
    // The end may pass the text's length, since substring clamps it; empty input gives no pieces.
    for (int start = 0; start < text.length(); start += int (ui::artwork::kMaxBase64Piece))
        pieces.add (text.substring (start, start + int (ui::artwork::kMaxBase64Piece)));
    return pieces;
}

juce::String logoSource (const juce::MemoryBlock& png)
{
    // The accessor spells kLogoPng literally, so renaming kLogoArray alone would leave it naming
    // no array.
    return "// Written by tools/page-artwork: the preset bar logo as PNG bytes (PresetBarLogo.png shows it).\n"
           "#include \"pages/artwork/EmbeddedArtwork.h\"\n\n"
           "namespace tarvelo::ui::artwork\n{\nnamespace\n{\n"
           + logoArray (png)
           + "} // namespace\n\n"
             "PngBytes presetBarLogoPng() { return { kLogoPng, sizeof (kLogoPng) }; }\n"
             "} // namespace tarvelo::ui::artwork\n";
}

std::optional<juce::MemoryBlock> readLogoSource (const juce::String& text)
{
    const auto lines = arrayLines (text, arrayOpening ("const unsigned char", kLogoArray));
    if (! lines)
        return std::nullopt;
    juce::MemoryOutputStream bytes;
    for (const auto& line : *lines)
        for (const auto& token : juce::StringArray::fromTokens (line, ", ", {}))
        {
            // Comma and space each separate tokens, so the pair between two bytes leaves an empty
            // token.
            if (token.isEmpty())
                continue;
            if (token.length() != 4 || ! token.startsWith ("0x") || ! token.substring (2).containsOnly ("0123456789abcdef"))
                return std::nullopt;
            bytes.writeByte (char (token.substring (2).getHexValue32()));
        }
    auto png = bytes.getMemoryBlock();
    // Seventeen bytes on one line would decode, but fail here because the writer breaks after
    // sixteen.
    if (logoSource (png) != text)
        return std::nullopt;
    return png;
}

juce::String r34ImagesSource (const R34Images& pngs)
{
    return "// Written by tools/page-artwork: the r34 main page's images as Base64 pieces of PNG files.\n"
           "#include \"pages/artwork/EmbeddedArtwork.h\"\n\n"
           "#include <iterator>\n\n"
           "namespace tarvelo::ui::artwork\n{\nnamespace\n{\n"
           + piecesArray (kNameplateArray, pngs.nameplate) + "\n" + piecesArray (kScopeBadgeArray, pngs.scopeBadge)
           + "} // namespace\n\n"
             "Base64Pieces r34NameplatePieces() { return { kNameplate, std::size (kNameplate) }; }\n"
             "Base64Pieces r34ScopeBadgePieces() { return { kScopeBadge, std::size (kScopeBadge) }; }\n"
             "} // namespace tarvelo::ui::artwork\n";
}

std::optional<R34Images> readR34ImagesSource (const juce::String& text)
{
    auto nameplate = readPieces (text, kNameplateArray);
    auto scopeBadge = readPieces (text, kScopeBadgeArray);
    if (! nameplate || ! scopeBadge)
        return std::nullopt;
    R34Images pngs { std::move (*nameplate), std::move (*scopeBadge) };
    // One comparison covers both arrays and the text around them.
    if (r34ImagesSource (pngs) != text)
        return std::nullopt;
    return pngs;
}
} // namespace tarvelo::tools::artwork
