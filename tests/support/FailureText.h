#pragma once

#include <stdexcept>
#include <string>

namespace tarvelo::test
{
// The sentence of the std::runtime_error a call throws, empty when it returns.
template <typename Call>
std::string failureOf (Call&& call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return {};
}
} // namespace tarvelo::test
