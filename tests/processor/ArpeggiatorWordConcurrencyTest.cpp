#include "processor/TarveloAudioProcessor.h"

#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// The message thread toggles the low settings bits while another thread toggles bits of its own
// above them; with a plain load and store either side would now and then lose the other's bit.
TEST (ArpeggiatorWordConcurrency, NoBitSetByAnotherThreadIsLost)
{
    constexpr int kRounds = 20000;
    constexpr std::uint32_t kOtherBits = 0xFFu << 16;

    tarvelo::test::ScopedWatchdog watchdog ("the arpeggiator word race", 60000);
    TarveloAudioProcessor p;
    p.setArpeggiatorWord (0);
    std::atomic<bool> started { false };
    std::atomic<int> otherLost { 0 };
    std::thread other ([&] {
        started.store (true);
        for (int i = 0; i < kRounds; ++i)
        {
            const auto bit = std::uint32_t (1) << (16 + i % 8);
            p.changeArpeggiatorBits (0, bit);
            if ((p.getArpeggiatorWord() & bit) == 0)
                otherLost.fetch_add (1);
            p.changeArpeggiatorBits (bit, 0);
        }
        p.changeArpeggiatorBits (0, kOtherBits);
    });
    while (! started.load())
        std::this_thread::yield();

    int editorLost = 0;
    for (int i = 0; i < kRounds; ++i)
    {
        const auto bit = std::uint32_t (1) << (i % 10);
        p.changeArpeggiatorBits (0, bit);
        if ((p.getArpeggiatorWord() & bit) == 0)
            ++editorLost;
        p.changeArpeggiatorBits (bit, 0);
    }
    p.changeArpeggiatorBits (0, 0xA0);
    other.join();
    EXPECT_EQ (editorLost, 0);
    EXPECT_EQ (otherLost.load(), 0);

    EXPECT_EQ (p.getArpeggiatorWord(), kOtherBits | 0xA0) << "every bit both threads left set is there";
}
} // namespace
