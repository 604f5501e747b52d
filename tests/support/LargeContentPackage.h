#pragma once

#include "support/ContentPackageBuilder.h"

#include <fstream>
#include <string>

// What the content benchmarks share: a 256 MiB package of one-shots and this process's byte
// counts of reads and writes through system calls (/proc/self/io).
namespace tarvelo::test
{
inline constexpr int kLargePackageOneShots = 64;
inline constexpr int kLargePackageOneShotFrames = 1398101; // 24-bit mono: 4 MiB each

// "rchar:" or "wchar:" of /proc/self/io; 0 when it cannot be read.
inline double processIoBytes (const std::string& counter)
{
    std::ifstream io ("/proc/self/io");
    std::string key;
    double value = 0;
    while (io >> key >> value)
        if (key == counter)
            return value;
    return 0;
}

inline juce::File writeLargeOneShotPackage (const juce::File& folder)
{
    LibraryPackageBuilder package (folder);
    for (int i = 0; i < kLargePackageOneShots; ++i)
        package.addOneShot ("samples/" + juce::String (i) + ".wav", "s" + juce::String (i), "S" + juce::String (i), 1,
                            kLargePackageOneShotFrames);
    package.write();
    return package.folder;
}
} // namespace tarvelo::test
