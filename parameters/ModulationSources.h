#pragma once

#include <array>
#include <string_view>

// The 19 modulation sources by index, and the labels of the matrix source choice (sources 0..14).
// Constant data, readable from any thread.
namespace tarvelo::state
{
constexpr int kNumModulationSources = 19;
constexpr int kNumMatrixSourceLabels = 15;
constexpr int kFilterEnvelope2Source = 15;
constexpr int kFirstExtendedSource = 16; // 16..18, the .source.extended046 choices 1..3

extern const std::array<std::string_view, kNumModulationSources> kModulationSources;
// Sources 3, 4 and 5 read "ENV 1", "ENV 2" and "ENV 3" here.
extern const std::array<std::string_view, kNumMatrixSourceLabels> kMatrixSourceLabels;
} // namespace tarvelo::state
