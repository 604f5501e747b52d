/*
 * Counts keys in one pass over the bytes without parsing values: a string is a key when it opens
 * at depth 1 after the opening bracket or a comma at that depth.
 */
#include "platform/JsonTopLevelKeys.h"

namespace tarvelo::platform
{
int countTopLevelKeys (const juce::String& objectText)
{
    // Quotes, brackets and commas are ASCII, which no multi-byte UTF-8 sequence contains.
    int depth = 0, keys = 0;
    char quote = 0;
    bool escaped = false, expectKey = false;
    for (const char* p = objectText.toRawUTF8(); *p != 0; ++p)
    {
        const char c = *p;
        if (quote != 0)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'')
        {
            quote = c;
            if (depth == 1 && expectKey)
                ++keys;
            // Keeps a string value from counting: {"a":"b","a":{"c":1}} gives 2, since "b" follows
            // no comma and "c" opens at depth 2.
            expectKey = false;
        }
        else if (c == '{' || c == '[')
            expectKey = ++depth == 1;
        else if (c == '}' || c == ']')
            --depth;
        else if (c == ',')
            expectKey = depth == 1;
    }
    return keys;
}
} // namespace tarvelo::platform
