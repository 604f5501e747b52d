#include "engine/output/HeldNoteMask.h"

namespace tarvelo::dsp
{
namespace
{
bool isNote (int note) noexcept { return note >= 0 && note < HeldNoteMask::kNotes; }
std::size_t wordOf (int note) noexcept { return static_cast<std::size_t> (note) / 32; }
std::uint32_t bitOf (int note) noexcept { return 1u << (static_cast<unsigned> (note) % 32); }
} // namespace

void HeldNoteMask::setNote (Words& local, int note) noexcept
{
    if (isNote (note))
        local[wordOf (note)] |= bitOf (note);
}

void HeldNoteMask::publish (const Words& local) noexcept
{
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i].store (local[i], std::memory_order_relaxed);
}

void HeldNoteMask::clear() noexcept { publish (Words {}); }

bool HeldNoteMask::isKeyHeld (int note) const noexcept
{
    return isNote (note) && (words[wordOf (note)].load (std::memory_order_relaxed) & bitOf (note)) != 0;
}
} // namespace tarvelo::dsp
