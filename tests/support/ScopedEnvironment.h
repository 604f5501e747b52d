#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace tarvelo::test
{
// Sets (or, with nullopt, removes) an environment variable for one scope, then restores it.
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* variableName, const std::optional<std::string>& value) : name (variableName)
    {
        if (const char* old = std::getenv (name))
            previous = old;
        apply (value);
    }
    ~ScopedEnvironment() { apply (previous); }
    ScopedEnvironment (const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;

private:
    void apply (const std::optional<std::string>& value)
    {
        if (value)
            setenv (name, value->c_str(), 1);
        else
            unsetenv (name);
    }

    const char* name;
    std::optional<std::string> previous;
};
} // namespace tarvelo::test
