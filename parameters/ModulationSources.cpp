/*
 * Defines the two name tables that give each modulation source index its text.
 */
#include "parameters/ModulationSources.h"

namespace tarvelo::state
{
const std::array<std::string_view, kNumModulationSources> kModulationSources {
    "NONE", "LFO 1", "LFO 2", "AMP", "FILTER ENV 1", "ENV1", "VELOCITY", "KEYTRACK", "MOD WHEEL", "AFTERTOUCH",
    "RANDOM", "MACRO 1", "MACRO 2", "MACRO 3", "MACRO 4", "FILTER ENV 2", "ENV2", "LFO 3", "FILTER ENV 3"
};

// Entry i must name source i, because baseIndex uses the stored choice as the source index
// unchanged.
const std::array<std::string_view, kNumMatrixSourceLabels> kMatrixSourceLabels {
    "NONE", "LFO 1", "LFO 2", "ENV 1", "ENV 2", "ENV 3", "VELOCITY", "KEYTRACK", "MOD WHEEL", "AFTERTOUCH",
    "RANDOM", "MACRO 1", "MACRO 2", "MACRO 3", "MACRO 4"
};
} // namespace tarvelo::state
