#include "platform/BoundedJson.h"

namespace tarvelo::platform
{
namespace
{
// Follows strings the way the framework's parser does (either quote, backslash escapes), so the
// depth seen here is the depth the parser would reach before it can fail.
bool hasBoundedShape (juce::String::CharPointerType p)
{
    int depth = 0;
    bool opened = false;
    juce::juce_wchar quote = 0;

    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (quote != 0)
        {
            if (c == '\\')
            {
                ++p;
                if (p.isEmpty())
                    return false;
            }
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (opened && depth == 0)
        {
            if (! juce::CharacterFunctions::isWhitespace (c))
                return false;
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[' || c == '{')
        {
            opened = true;
            if (++depth > kMaxJsonDepth)
                return false;
        }
        else if (c == ']' || c == '}')
        {
            if (--depth < 0)
                return false;
        }
    }
    return opened && depth == 0 && quote == 0;
}
} // namespace

bool parseBoundedJson (const juce::String& text, juce::var& result)
{
    result = juce::var();
    if (! hasBoundedShape (text.getCharPointer()))
        return false;
    try
    {
        juce::var parsed;
        if (juce::JSON::parse (text, parsed).failed() || ! (parsed.isArray() || parsed.isObject()))
            return false;
        result = std::move (parsed);
        return true;
    }
    catch (...)
    {
        return false;
    }
}
} // namespace tarvelo::platform
