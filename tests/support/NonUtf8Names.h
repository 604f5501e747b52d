#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

// Entry names that are not UTF-8, made by their raw bytes. The framework's listing copies past the
// end of a name with a stray byte; its character walk steps past the end of one cut inside a
// character.
namespace tarvelo::test
{
// Long enough that the framework's copy of the first runs past the rounding of its allocation.
inline const std::vector<std::string> kNonUtf8Names {
    "\x80" "abcdefghijklmnopqrstuvwxyz", // a stray continuation byte
    "\xe2" "a\xe2" "a\xe2" "a\xe2" "a\xe2" "a\xe2" "a", // characters cut after their lead byte
};

// The folder's path joined to the raw name.
inline std::string rawChildPath (const juce::File& folder, const std::string& name)
{
    return folder.getFullPathName().toStdString() + "/" + name;
}

// Writes a small file at the raw path.
inline void writeRawFile (const std::string& path, const std::string& content = "x")
{
    std::ofstream (path, std::ios::binary) << content;
}

// Writes a small file of the raw name into the folder, which is created.
inline void writeNonUtf8File (const juce::File& folder, const std::string& name, const std::string& content = "x")
{
    ASSERT_TRUE (folder.createDirectory().wasOk());
    writeRawFile (rawChildPath (folder, name), content);
}

// Makes a folder of the raw name in the folder, holding one file; its raw path.
inline std::string makeNonUtf8Folder (const juce::File& folder, const std::string& name)
{
    const auto path = rawChildPath (folder, name);
    EXPECT_TRUE (folder.createDirectory().wasOk());
    EXPECT_EQ (::mkdir (path.c_str(), 0700), 0);
    writeRawFile (path + "/inner");
    return path;
}

// Writes a file of each name in kNonUtf8Names into the folder.
inline void writeNonUtf8Files (const juce::File& folder, const std::string& suffix = "")
{
    for (const auto& name : kNonUtf8Names)
        writeNonUtf8File (folder, name + suffix);
}

// The name as shown in messages: each byte that is not UTF-8 as U+FFFD.
inline juce::String shownNonUtf8Name (const std::string& name)
{
    std::string shown;
    for (const char c : name)
        shown += (static_cast<unsigned char> (c) >= 0x80) ? "\xef\xbf\xbd" : std::string (1, c);
    return juce::String::fromUTF8 (shown.c_str());
}
} // namespace tarvelo::test
