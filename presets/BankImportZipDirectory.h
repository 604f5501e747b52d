#pragma once

#include <juce_core/juce_core.h>

// The first look at a ZIP source: its end record must end the file exactly and describe one
// disk with a bounded directory right before it, whose names are UTF-8. Reads only the file's
// last 65,557 bytes and that directory. [any]
namespace tarvelo::state
{
struct BankZipDirectory
{
    juce::int64 archiveLength = 0; // the end record's position plus its 22 fixed bytes
    int entries = 0;               // as the end record counts them
};

// True with the directory; false with the sentence the user sees.
bool validateBankZipDirectory (juce::InputStream& stream, juce::int64 length, BankZipDirectory& directory,
                               juce::String& error);
} // namespace tarvelo::state
