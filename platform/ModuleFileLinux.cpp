// Linux: dladdr names the object file a code address was loaded from.
#include "platform/ModuleFile.h"

#include <dlfcn.h>

namespace tarvelo::platform
{
juce::File moduleFileContaining (const void* codeAddress)
{
    Dl_info info {};
    if (dladdr (codeAddress, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0')
        return {};
    const juce::String name (juce::CharPointer_UTF8 (info.dli_fname));
    // The main executable may be named as it was started: resolve it against the working folder.
    return juce::File::getCurrentWorkingDirectory().getChildFile (name);
}
} // namespace tarvelo::platform
