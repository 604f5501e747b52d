#pragma once

#include <juce_core/juce_core.h>

// Where installed content lives and the rules every path from a package, an archive or a receipt
// must meet before it is joined to a folder. A content path is relative, with "/" separators, at
// most 768 characters and 24 parts, with no empty, dot or device-name parts; characters that
// Windows forbids stay refused so that every package installs there too. [any]
namespace tarvelo::state
{
inline constexpr int kMaxContentPathCharacters = 768;
inline constexpr int kMaxContentPathParts = 24;
// The characters Windows forbids in a path, refused in every path a package names.
inline constexpr const char* kForbiddenPathCharacters = "\\:*?\"<>|";

// A Windows device name before the part's first point: CON, PRN, AUX, NUL, COM1-9, LPT1-9.
bool isReservedDeviceName (const juce::String& part);

// The sibling "QUORVANE Content" of the library base (the user preset folder).
juce::File contentLibraryRoot (const juce::File& libraryBase);

// Throws std::runtime_error with the first rule the path breaks: unsafe, too deep, ambiguous,
// control character, reserved name.
void validateContentPath (const juce::String& path);

// The unsafe-path sentence with the path, each byte that is not UTF-8 shown as U+FFFD.
juce::String unsafeContentPathMessage (const juce::String& path);

// The file's path below the folder with "/" separators. A backslash is no separator here and stays.
juce::String portableRelativePath (const juce::File& file, const juce::File& folder);
} // namespace tarvelo::state
