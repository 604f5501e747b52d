#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// SHA-256 digests as text (64 lower-case hexadecimal characters) over bytes, memory, streams,
// files and texts. All but the text digest hash through Sha256Hasher and throw std::runtime_error
// with the sentence the user sees; no partial digest is ever returned. Each call owns its hasher,
// buffer and stream. [any]
namespace tarvelo::state
{
juce::String sha256Hex (const void* data, std::size_t numBytes);

juce::String sha256HexOfMemoryBlock (const juce::MemoryBlock& block);

// From the stream's position to its end, which the stream is left at; checks the count the stream
// announces against the bytes it yields.
juce::String sha256HexOfStream (juce::InputStream& stream);

// The whole file; fails when it cannot be opened or is not read to its recorded length, vanishes
// or changes size while it is read.
juce::String sha256HexOfFile (const juce::File& file);

// As sha256HexOfFile; every failure reads "A content file could not be read completely: <name>".
juce::String sha256HexOfContentFile (const juce::File& file);
// Whether the whole file reads and has the digest; a file that cannot be read has none.
bool contentFileHasDigest (const juce::File& file, const juce::String& sha256);

// The text's UTF-8 bytes through juce::SHA256, for digests that name rather than prove; never throws.
juce::String sha256HexOfText (const juce::String& text);

// The one form every reader accepts: exactly 64 characters of "0123456789abcdef".
bool isSha256Digest (const juce::String& text);
} // namespace tarvelo::state
