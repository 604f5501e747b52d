#pragma once

#include <array>
#include <string_view>

// The built-in parameter vocabulary: 506 ids with their ranges, defaults, grids and the schema
// version each first appeared in. A parameter's index here is its identity everywhere.
// Plain constant data, readable from any thread.
namespace tarvelo::state
{
constexpr int kNumParameters = 506;
constexpr int kNumSchemaVersions = 17;

// Number of parameters known to schema version V, at entry V - 1; a newer version only appends.
constexpr std::array<int, kNumSchemaVersions> kParameterCountsByVersion {
    49, 51, 92, 100, 173, 217, 221, 222, 302, 389, 390, 432, 434, 436, 473, 476, 506
};

// Each id is {pointer, length} into static storage; ASCII, case-sensitive, dotted.
extern const std::array<std::string_view, kNumParameters> kParameterIds;

// In each parameter's own units; a choice runs from 0 to its number of texts minus 1.
extern const std::array<float, kNumParameters> kParameterMinima;
extern const std::array<float, kNumParameters> kParameterMaxima;
// The value given to a parameter missing from an older state.
extern const std::array<float, kNumParameters> kParameterDefaults;
// The grid a stored value must lie on, 0 for none.
extern const std::array<float, kNumParameters> kParameterSteps;

// Parameters of schema version 1..17; 0 below version 1, all of them above 17.
constexpr int parameterCountForVersion (int version) noexcept
{
    if (version < 1)
        return 0;
    return version > kNumSchemaVersions ? kNumParameters : kParameterCountsByVersion[(size_t) version - 1];
}

// The schema version in which parameter index first appeared (the host's version hint); 0 out of range.
constexpr int parameterVersionHint (int index) noexcept
{
    if (index < 0 || index >= kNumParameters)
        return 0;
    int version = 1;
    while (index >= kParameterCountsByVersion[(size_t) version - 1])
        ++version;
    return version;
}
} // namespace tarvelo::state
