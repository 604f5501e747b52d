#pragma once

#include <juce_core/juce_core.h>

#include <iostream>
#include <stdexcept>
#include <vector>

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
// The arguments of a tool that writes generated files or, with --check, compares them: the
// positional arguments as files under the working folder. False, with the usage printed, when
// their number is not count.
inline bool readCheckArguments (int argc, char** argv, int count, const char* usage, std::vector<juce::File>& files,
                                bool& checkOnly)
{
    juce::StringArray arguments (argv + 1, argc - 1);
    checkOnly = arguments.contains ("--check");
    arguments.removeString ("--check");
    if (arguments.size() != count)
    {
        std::cerr << "usage: " << usage << "\n";
        return false;
    }
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    for (const auto& a : arguments)
        files.push_back (cwd.getChildFile (a));
    return true;
}
} // namespace tarvelo::tools
