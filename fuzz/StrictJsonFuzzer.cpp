// libFuzzer target of the strict JSON reader under the art index bounds. Every refusal must be a
// runtime_error whose text starts with "invalid JSON: "; anything else aborts the run.
// QUORVANE_FUZZ_SEEDS=<folder> first writes a few valid documents there.
#include "skin/art/ArtTexts.h"
#include "skin/art/StrictJsonReader.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace
{
using tarvelo::skin::native::StrictJsonReader;

constexpr const char* kSeeds[] = {
    R"({"schema":"orvin-art-package","version":1,"codec":"png","encoding":{"channels":"RGBA","bits_per_channel":8},)"
    R"("chunks":[{"id":0,"offset":32,"length":1,"decoded_length":4,"descriptor":{"width":1,"height":1}}],)"
    R"("assets":[{"id":"a","chunk":0}]})",
    R"([1,-0,2147483648,-9223372036854775808,1.5e-3,1E2,true,false,null,[],{},[[[{"":0}]]]])",
    "\"\\u00e9\\uD83D\\uDE00\\\"\\/\\\\\\b\\f\\n\\r\\t\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\"",
    " {\"a\" : {\"b\" : [ 0 , 0.25 , -12 ] } }\r\n",
};

void writeSeeds (const juce::File& folder)
{
    folder.createDirectory();
    int index = 0;
    for (const auto* seed : kSeeds)
        folder.getChildFile ("seed" + juce::String (index++) + ".json").replaceWithData (seed, std::strlen (seed));
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    if (const auto* seeds = std::getenv ("QUORVANE_FUZZ_SEEDS"))
        writeSeeds (juce::File (seeds));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    try
    {
        StrictJsonReader reader (data, size, StrictJsonReader::kMaxDocumentBytes, StrictJsonReader::kMaxValues,
                                 [] { return false; });
        (void) reader.readDocument();
    }
    catch (const std::runtime_error& e)
    {
        if (std::strncmp (e.what(), tarvelo::skin::native::artText::kInvalidJson,
                          std::strlen (tarvelo::skin::native::artText::kInvalidJson)) != 0)
            std::abort();
    }
    return 0;
}
