#include "platform/SystemSha256.h"

#include <openssl/evp.h>

// libcrypto's EVP interface: the fetched "SHA256" algorithm is the provider, the digest context the
// hash object. libcrypto is linked NODELETE, so it stays loaded after the plug-in is unloaded.
namespace tarvelo::platform
{
SystemSha256::SystemSha256() noexcept
{
    algorithm = EVP_MD_fetch (nullptr, "SHA256", nullptr);
    if (algorithm == nullptr)
        return;

    context = EVP_MD_CTX_new();
    if (context != nullptr && EVP_DigestInit_ex2 (context, algorithm, nullptr) != 1)
    {
        EVP_MD_CTX_free (context);
        context = nullptr;
    }
}

SystemSha256::~SystemSha256()
{
    if (context != nullptr)
        EVP_MD_CTX_free (context);
    if (algorithm != nullptr)
        EVP_MD_free (algorithm);
}

bool SystemSha256::isReady() const noexcept
{
    return context != nullptr;
}

bool SystemSha256::feed (const void* data, std::size_t numBytes) noexcept
{
    if (! isReady() || finished)
        return false;
    return numBytes == 0 || EVP_DigestUpdate (context, data, numBytes) == 1;
}

bool SystemSha256::finish (Digest& digest) noexcept
{
    if (! isReady() || finished)
        return false;
    finished = true;
    unsigned int length = 0;
    return EVP_DigestFinal_ex (context, digest.data(), &length) == 1 && length == digest.size();
}
} // namespace tarvelo::platform
