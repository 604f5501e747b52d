#pragma once

#include "pages/r73/MainPageSources.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>

// What the design table tests share: a table check run over a copy with one row changed, the row
// of a table by its ref, and the forms of source ids and refs.
namespace tarvelo::ui::r73::geometry
{
// One changed row in a copy of a table, and the row, pedal or pair the check must report.
struct Fault
{
    const char* change;
    std::function<int()> check; // runs the check over a changed copy
    int expected;
};

template <typename Table>
std::function<int()> changed (const Table& table, std::function<void (Table&)> change,
                              std::function<int (const Table&)> check)
{
    return [=]
    {
        auto copy = table;
        change (copy);
        return check (copy);
    };
}

template <typename Table>
auto& rowWithRef (Table& rows, std::string_view ref)
{
    for (auto& row : rows)
        if (ref == row.sourceRef)
            return row;
    throw std::runtime_error ("no row " + std::string (ref));
}

// Every identity's source id matches sourceId and its ref matches sourceRef.
template <std::size_t N>
void expectIdentityForms (const std::array<SourceIdentity, N>& identities, const std::regex& sourceId,
                          const std::regex& sourceRef)
{
    for (const auto& identity : identities)
    {
        EXPECT_TRUE (std::regex_match (identity.sourceId, sourceId)) << identity.sourceId;
        EXPECT_TRUE (std::regex_match (identity.sourceRef, sourceRef)) << identity.sourceRef;
    }
}
} // namespace tarvelo::ui::r73::geometry
