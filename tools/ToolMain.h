#pragma once

#include <juce_core/juce_core.h>

#include <iostream>
#include <stdexcept>

// The frame of a command-line tool: the arguments as UTF-8 strings to run; an invalid_argument
// prints its text (the usage) and exits with 2, any other failure prints its sentence and 1.
namespace tarvelo::tools
{
template <typename Run>
int runToolMain (int argc, char** argv, Run&& run)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));
    try
    {
        return run (args);
    }
    catch (const std::invalid_argument& e)
    {
        std::cerr << e.what();
        return 2;
    }
    catch (const std::exception& e)
    {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
} // namespace tarvelo::tools
