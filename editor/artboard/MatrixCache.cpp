#include "editor/artboard/MatrixCache.h"

namespace tarvelo::ui
{
namespace
{
constexpr std::uint64_t kSignatureSeed = 0x14650fb0739d0383ull;
constexpr std::uint64_t kSignaturePrime = 0x100000001b3ull;
constexpr std::int8_t kNoRow = -1;
} // namespace

MatrixCache::MatrixCache (const RotaryIndex& knobs) : destinations (knobs)
{
    representative.fill (kNoRow);
    modulated.reserve (state::kNumParameters);
}

std::uint64_t MatrixCache::signatureOf (const preview::ModMatrixModel::RowsView& rows) noexcept
{
    auto h = kSignatureSeed;
    for (const auto& row : rows.rows)
    {
        h = (h ^ static_cast<std::uint64_t> (static_cast<std::int64_t> (row.source) + 1)) * kSignaturePrime;
        h = (h ^ static_cast<std::uint64_t> (static_cast<std::int64_t> (row.destination) + 1)) * kSignaturePrime;
    }
    return h;
}

void MatrixCache::refresh (preview::ModMatrixModel& matrix, int selectedSource)
{
    snapshot = matrix.getRows();
    const auto newSignature = signatureOf (snapshot);
    if (dirty || snapshot.routingRevision != revision || newSignature != signature)
    {
        signature = newSignature;
        rebuild (selectedSource);
    }
    for (const auto parameter : modulated)
        live[(size_t) parameter] = matrix.getModulatedValue (parameter);
}

void MatrixCache::rebuild (int selectedSource)
{
    representative.fill (kNoRow);
    counts.fill (0);
    live.fill (0.0f);
    modulated.clear();
    revision = snapshot.routingRevision;
    for (int parameter = 0; parameter < state::kNumParameters; ++parameter)
    {
        const auto destination = destinations.destinationOf (parameter);
        if (destination < 0)
            continue;
        auto& shown = representative[(size_t) parameter];
        for (int row = 0; row < preview::ModMatrixModel::kNumRows; ++row)
        {
            const auto& r = snapshot.rows[(size_t) row];
            if (r.source <= 0 || r.destination != destination)
                continue;
            ++counts[(size_t) parameter];
            if (shown == kNoRow
                || (snapshot.rows[(size_t) shown].source != selectedSource && r.source == selectedSource))
                shown = static_cast<std::int8_t> (row);
        }
        if (counts[(size_t) parameter] > 0)
            modulated.push_back (parameter);
    }
    dirty = false;
    ++rebuilds;
}
} // namespace tarvelo::ui
