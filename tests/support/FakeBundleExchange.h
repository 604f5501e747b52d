#pragma once

#include "engine/render/BundleReader.h"

#include <optional>

namespace tarvelo::dsp::testing
{
// An exchange with the reader's rules: a pending retired bundle blocks acquisition; commit
// moves the previous bundle into the retired slot.
struct FakeBundleExchange final : BundleReader
{
    bool tryAcquire (BundleLanes& lanes) noexcept override
    {
        if (retired || ! published)
            return false;
        lanes = *published;
        acquired = std::move (published);
        published.reset();
        return true;
    }
    void commit() noexcept override
    {
        if (! acquired)
            return;
        if (current)
            retired = current;
        current = acquired;
        acquired.reset();
    }
    bool pendingRetired (BundleLanes& lanes) const noexcept override
    {
        if (retired)
            lanes = *retired;
        return retired.has_value();
    }
    void takeRetired() noexcept override
    {
        retired.reset();
        ++taken;
    }

    std::optional<BundleLanes> published, acquired, current, retired;
    int taken = 0;
};
} // namespace tarvelo::dsp::testing
