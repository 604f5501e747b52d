#pragma once

// The messages of source choice and register fitting, as the user sees them.
namespace tarvelo::onenote::texts
{
constexpr const char* kNoSourcesForCategory = "No sources for category";
constexpr const char* kNoV15SourceForCategory = "No V15 source for category";
constexpr const char* kV11RegisterFit = "V11 source exceeds its preserved register";
constexpr const char* kSourceRegisterFit = "Source register cannot fit without altering intervals";
constexpr const char* kV15RegisterFit = "V15 source register cannot fit without changing intervals";
} // namespace tarvelo::onenote::texts
