#pragma once

#include <stdexcept>
#include <string>

namespace tarvelo::test
{
// The sentence of the Error a call throws, empty when it returns.
template <typename Error = std::runtime_error, typename Call>
std::string failureOf (Call&& call)
{
    try
    {
        call();
    }
    catch (const Error& e)
    {
        return e.what();
    }
    return {};
}
} // namespace tarvelo::test
