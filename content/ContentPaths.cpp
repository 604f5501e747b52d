/*
 * Checks relative content paths against fixed rules and builds the library folder and portable
 * paths. validateContentPath judges the whole text first, then splits it at "/" and judges each
 * part; the first broken rule throws through fail. The encoding test has to stay first because the
 * later checks walk the characters. Nothing is kept between calls.
 */
#include "content/ContentPaths.h"

#include "content/ArchiveEntryFilter.h"
#include "content/integrity/ContentTexts.h"
#include "platform/ShownUtf8.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
constexpr const char* kSkinFolderPart = ".quorvane-skin";
constexpr const char* kReservedDeviceNames[] = { "CON", "PRN", "AUX", "NUL" };

[[noreturn]] void fail (const juce::String& sentence)
{
    throw std::runtime_error (sentence.toStdString());
}

bool isUnsafe (const juce::String& path)
{
    // Since "//" is refused here, an empty part can remain only at the start or the end of the
    // path: "a/" passes and later splits into "a" and "".
    return path.isEmpty() || path.length() > kMaxContentPathCharacters || juce::File::isAbsolutePath (path)
        || path.containsAnyOf (kForbiddenPathCharacters) || path.contains ("//");
}

// The parts between "/" separators, empty ones included.
juce::StringArray splitParts (const juce::String& path)
{
    juce::StringArray parts;
    // A path with n separators gives n + 1 parts, so 24 parts allow at most 23 separators.
    for (int start = 0;;)
    {
        const int slash = path.indexOfChar (start, '/');
        parts.add (path.substring (start, slash < 0 ? path.length() : slash));
        if (slash < 0)
            return parts;
        start = slash + 1;
    }
}

bool isAmbiguous (const juce::String& part, const juce::String& wholePath)
{
    // Windows drops points and spaces at the end of a name, so "kick." and "kick" would name one
    // file there.
    if (part.isEmpty() || part == "." || part == ".." || part.trim() != part || part.endsWithChar ('.'))
        return true;
    // The archive filter is asked about the whole path, not about this part alone.
    return part.startsWithChar ('.') && part != kSkinFolderPart && ! isIgnorableArchiveEntry (wholePath);
}

bool hasControlCharacter (const juce::String& part)
{
    for (auto p = part.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 32 || *p == 127)
            return true;
    return false;
}
} // namespace

bool isReservedDeviceName (const juce::String& part)
{
    // Case and extensions don't matter: "nul.tar.gz" has the stem "NUL" and is reserved.
    const auto stem = part.upToFirstOccurrenceOf (".", false, false).toUpperCase();
    if (std::any_of (std::begin (kReservedDeviceNames), std::end (kReservedDeviceNames),
                     [&] (const char* name) { return stem == name; }))
        return true;
    // The length test lets "COM10" pass, the digit range "COM0".
    return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT")) && stem[3] >= '1'
        && stem[3] <= '9';
}

juce::File contentLibraryRoot (const juce::File& libraryBase)
{
    return libraryBase.getSiblingFile ("QUORVANE Content");
}

void validateContentPath (const juce::String& path)
{
    // Text that is not UTF-8 is checked first: walking it runs past its end.
    if (! platform::isStrictUtf8 (path) || isUnsafe (path))
        fail (unsafeContentPathMessage (path));

    const auto parts = splitParts (path);
    if (parts.size() > kMaxContentPathParts)
        fail (contentText::kContentPathTooDeep);

    for (const auto& part : parts)
    {
        if (isAmbiguous (part, path))
            fail (contentText::kAmbiguousContentPath + path);
        if (hasControlCharacter (part))
            fail (contentText::kControlCharacterInPath);
        if (isReservedDeviceName (part))
            fail (contentText::kReservedFileName);
    }
}

juce::String unsafeContentPathMessage (const juce::String& path)
{
    return contentText::kUnsafeContentPath + platform::shownUtf8 (path);
}

juce::String portableRelativePath (const juce::File& file, const juce::File& folder)
{
    return file.getRelativePathFrom (folder).replace (juce::File::getSeparatorString(), "/");
}
} // namespace tarvelo::state
