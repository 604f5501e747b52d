#pragma once

#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <juce_core/juce_core.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>

namespace tarvelo::test
{
// Sets LC_NUMERIC to German (comma as the decimal point) for one scope, as a host may do, from a
// locale compiled into a temporary folder named by LOCPATH; restores the previous one. Tests
// check isActive() and fail when the locale could not be made or set.
class ScopedNumericLocale
{
public:
    ScopedNumericLocale()
    {
        const auto target = folder.file ("de_DE.UTF-8");
        juce::ChildProcess compiler;
        if (! compiler.start (juce::StringArray { "localedef", "-i", "de_DE", "-f", "UTF-8", target.getFullPathName() }))
            return;
        compiler.readAllProcessOutput();
        if (! target.isDirectory())
            return;
        locPath = std::make_unique<ScopedEnvironment> ("LOCPATH", folder.root.getFullPathName().toStdString());
        previous = std::setlocale (LC_NUMERIC, nullptr);
        active = std::setlocale (LC_NUMERIC, "de_DE.UTF-8") != nullptr
                 && std::strcmp (std::localeconv()->decimal_point, ",") == 0;
    }

    ~ScopedNumericLocale()
    {
        if (! previous.empty())
            std::setlocale (LC_NUMERIC, previous.c_str());
    }

    ScopedNumericLocale (const ScopedNumericLocale&) = delete;
    ScopedNumericLocale& operator= (const ScopedNumericLocale&) = delete;

    [[nodiscard]] bool isActive() const noexcept { return active; }

private:
    ScopedTempFolder folder;
    std::unique_ptr<ScopedEnvironment> locPath;
    std::string previous;
    bool active = false;
};
} // namespace tarvelo::test
