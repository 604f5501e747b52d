#pragma once

#include "parameters/ParameterTable.h"

#include <array>

// Brings the parameter values of an older state tree up to the current schema: parameters it
// did not know take their defaults, and the steps below fill what older releases implied. [any]
namespace tarvelo::state
{
using ParameterValues = std::array<float, kNumParameters>;

// `storedCount` parameters (the first ones) were read from a tree of schema `version`.
void migrateParameterValues (ParameterValues& values, int version, int storedCount) noexcept;

// Step functions, applied in this order by migrateParameterValues.
void fillMissingParameters (ParameterValues& values, int storedCount) noexcept;
void applyFirstReleaseDefaults (ParameterValues& values, int version) noexcept;
void derivePolyGlide (ParameterValues& values, int storedCount) noexcept;
} // namespace tarvelo::state
