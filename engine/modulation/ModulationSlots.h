#pragma once

#include "parameters/ModulationDestinations.h"

#include <array>
#include <cstddef>
#include <string_view>

// The ModulationValues slots that the engine reads or writes by name, taken from the destination
// table's slot column when the module loads (the table itself is constant data).
namespace tarvelo::dsp::slots
{
[[nodiscard]] inline std::size_t of (std::string_view parameterId) noexcept
{
    return static_cast<std::size_t> (state::modulationSlotOf (parameterId));
}

inline const std::array<std::size_t, 3> kLfoRate { of ("lfo1.rate"), of ("lfo2.rate"), of ("lfo3.rate") };
inline const std::array<std::size_t, 3> kLfoDepth { of ("lfo1.depth"), of ("lfo2.depth"), of ("lfo3.depth") };
inline const std::array<std::size_t, 4> kMacro { of ("macro1.value"), of ("macro2.value"), of ("macro3.value"), of ("macro4.value") };
inline const std::size_t kArpRate = of ("arp.rateHz");
inline const std::size_t kAftertouch = of ("aftertouch.amount");
inline const std::size_t kMaster = of ("master.output");
} // namespace tarvelo::dsp::slots
