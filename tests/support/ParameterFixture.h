/*
 * Loads the expected parameter table from the fixtures folder into rows kept in file order,
 * skipping the header line.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo::state::test
{
// One row of tests/fixtures/parameters.tsv, transcribed from the layout independently of the tables.
struct FixtureRow
{
    int index = -1;
    std::string id, kind;
    float minimum = 0, maximum = 0, defaultValue = 0, step = 0;
    int version = 0;
};

inline std::vector<FixtureRow> readParameterFixture()
{
    // A file that cannot be opened gives an empty list, not an error.
    std::ifstream file (std::string (QUORVANE_TEST_FIXTURES) + "/parameters.tsv");
    std::vector<FixtureRow> rows;
    std::string line;
    std::getline (file, line); // header
    while (std::getline (file, line))
    {
        std::istringstream fields (line);
        FixtureRow row;
        std::string minimum, maximum, defaultValue, step;
        // Fields split on any whitespace, so an empty cell would shift the later ones left.
        fields >> row.index >> row.id >> row.kind >> minimum >> maximum >> defaultValue >> step >> row.version;
        // std::stof throws on empty text, so a blank or short line ends the read with an
        // exception.
        row.minimum = std::stof (minimum);
        row.maximum = std::stof (maximum);
        row.defaultValue = std::stof (defaultValue);
        row.step = std::stof (step);
        rows.push_back (row);
    }
    return rows;
}
} // namespace tarvelo::state::test
