#pragma once

// The sentences the processor's state code shows the user.
namespace tarvelo::state
{
inline constexpr const char* kDefaultStateNotSaved = "The default preset could not be saved.";
inline constexpr const char* kCouldNotSave = "Could not save ";
} // namespace tarvelo::state
