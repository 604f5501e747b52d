#pragma once

#include <fstream>
#include <string>

// The resident set of this process in kB, from /proc; -1 when it cannot be read.
namespace tarvelo::test
{
inline long residentKilobytes()
{
    std::ifstream status ("/proc/self/status");
    for (std::string line; std::getline (status, line);)
        if (line.rfind ("VmRSS:", 0) == 0)
            return std::stol (line.substr (6));
    return -1;
}
} // namespace tarvelo::test
