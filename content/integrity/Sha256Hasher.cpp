/*
 * Wraps the system's SHA-256 object so that a false result from any step, readiness included,
 * becomes the same exception.
 */
#include "content/integrity/Sha256Hasher.h"

#include "content/integrity/ContentTexts.h"

#include <stdexcept>

namespace tarvelo::state
{
namespace
{
void require (bool succeeded)
{
    if (! succeeded)
        throw std::runtime_error (contentText::kSha256Failed);
}
} // namespace

Sha256Hasher::Sha256Hasher()
{
    require (system.isReady());
}

void Sha256Hasher::feed (const void* data, std::size_t numBytes)
{
    require (system.feed (data, numBytes));
}

Sha256Hasher::Digest Sha256Hasher::finish()
{
    Digest digest {};
    require (system.finish (digest));
    return digest;
}

juce::String Sha256Hasher::toHex (const Digest& digest)
{
    // Group size 0 leaves out the spaces between bytes, so each byte adds exactly two characters.
    return juce::String::toHexString (digest.data(), int (digest.size()), 0);
}
} // namespace tarvelo::state
