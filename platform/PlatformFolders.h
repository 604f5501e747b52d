#pragma once

#include <juce_core/juce_core.h>

// Where the program keeps its data on this platform. Both folders hold "Corvo Audio/QUORVANE/…"
// below them. [any]
namespace tarvelo::platform
{
// The per-user application-data folder.
juce::File userApplicationDataFolder();

// The machine-wide program-data folder (factory content, the one-shot library).
juce::File machineProgramDataFolder();

// "Corvo Audio/QUORVANE" below the user's application-data folder.
juce::File userProductFolder();
} // namespace tarvelo::platform
