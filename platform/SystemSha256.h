#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct evp_md_st;
struct evp_md_ctx_st;

// The system's SHA-256: one incremental hash over the platform's cryptography library. It owns the
// fetched algorithm and the digest context, created in that order and released in reverse. Calls
// report failure by their result; the caller chooses the message. Not copyable. [any thread, one
// object per thread at a time]
namespace tarvelo::platform
{
class SystemSha256
{
public:
    using Digest = std::array<std::uint8_t, 32>;

    SystemSha256() noexcept;
    ~SystemSha256();
    SystemSha256 (const SystemSha256&) = delete;
    SystemSha256& operator= (const SystemSha256&) = delete;

    // False when the algorithm or the context could not be created.
    [[nodiscard]] bool isReady() const noexcept;

    // Adds bytes to the hash; an empty range adds nothing. False after finish or on failure.
    [[nodiscard]] bool feed (const void* data, std::size_t numBytes) noexcept;

    // Writes the digest; once per object, later calls fail.
    [[nodiscard]] bool finish (Digest& digest) noexcept;

private:
    evp_md_st* algorithm = nullptr;
    evp_md_ctx_st* context = nullptr;
    bool finished = false;
};
} // namespace tarvelo::platform
