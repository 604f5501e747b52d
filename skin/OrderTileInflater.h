#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// One zlib-format stream inflated chunk by chunk into a bounded output buffer. Reused per tile:
// start, feed each chunk while it wants more, then ask whether exactly the expected bytes came
// out and the stream finished. [one thread]
namespace tarvelo::skin::native
{
class OrderTileInflater
{
public:
    OrderTileInflater();
    ~OrderTileInflater();
    OrderTileInflater (const OrderTileInflater&) = delete;
    OrderTileInflater& operator= (const OrderTileInflater&) = delete;

    // Starts a stream writing at most capacity bytes to output. False when zlib cannot start.
    [[nodiscard]] bool start (std::uint8_t* output, std::size_t capacity);

    // Inflates one chunk of input. False once the stream has ended, failed or filled the output.
    [[nodiscard]] bool feed (const std::uint8_t* input, std::size_t numBytes);

    [[nodiscard]] bool finishedWith (std::size_t expectedBytes) const;

private:
    struct Stream;
    std::unique_ptr<Stream> stream;
};
} // namespace tarvelo::skin::native
