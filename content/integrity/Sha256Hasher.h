#pragma once

#include "platform/SystemSha256.h"

#include <juce_core/juce_core.h>

// One incremental SHA-256 over the system's cryptography: construct, feed, finish once. Every call
// that fails throws std::runtime_error "System SHA-256 operation failed."; a failed hasher is not
// used again. Not copyable. [any thread, one hasher per thread at a time]
namespace tarvelo::state
{
class Sha256Hasher
{
public:
    using Digest = platform::SystemSha256::Digest;

    Sha256Hasher();

    // An empty range feeds nothing.
    void feed (const void* data, std::size_t numBytes);

    Digest finish();

    // 64 lower-case hexadecimal characters.
    static juce::String toHex (const Digest& digest);

private:
    platform::SystemSha256 system;
};
} // namespace tarvelo::state
