#pragma once

#include <array>
#include <string_view>

// The factory one-shots that ship in the one-shot library folder, in listing order: the SHA-256
// of each sample file (its library id), its display name, category and path below the folder.
// Written by tools/generate_factory_oneshots.py together with the files. Constant data. [any]
namespace tarvelo::state
{
struct FactoryOneShot
{
    std::string_view sha256;
    std::string_view name;
    std::string_view category;
    std::string_view relativePath;
};

constexpr int kNumFactoryOneShots = 105;

extern const std::array<FactoryOneShot, kNumFactoryOneShots> kFactoryOneShots;
} // namespace tarvelo::state
