/*
 * Reads and edits juce::var trees by slash-separated paths, builds small trees, and turns them
 * into JSON text that can be edited further. The path functions share parentOf, which walks to the
 * container of the last step and leaves that step to the caller. Path edits belong before jsonText
 * and text edits after it, since an edited text may no longer fit any var.
 */
#include "tools/skinkit/KitDocument.h"

#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
[[noreturn]] void missing (const juce::String& path) { throw std::invalid_argument (("no field at " + path).toStdString()); }

// The container holding the last step of the path, and that step.
juce::var& parentOf (juce::var& root, const juce::String& path, juce::String& last)
{
    auto steps = juce::StringArray::fromTokens (path, "/", "");
    last = steps[steps.size() - 1];
    auto* node = &root;
    // The last step is not walked: "frames/3/mask" returns element 3 of "frames" with last set to
    // "mask", and a path of one step returns the root itself.
    for (int i = 0; i + 1 < steps.size(); ++i)
    {
        juce::var* next = nullptr;
        if (auto* array = node->getArray(); array != nullptr && steps[i].containsOnly ("0123456789"))
            next = juce::isPositiveAndBelow (steps[i].getIntValue(), array->size()) ? &array->getReference (steps[i].getIntValue()) : nullptr;
        else if (auto* object = node->getDynamicObject())
            next = object->getProperties().getVarPointer (steps[i]);
        if (next == nullptr)
            missing (path);
        node = next;
    }
    return *node;
}
} // namespace

void setAtPath (juce::var& root, const juce::String& path, const juce::var& value)
{
    juce::String last;
    auto& parent = parentOf (root, path, last);
    if (auto* array = parent.getArray())
    {
        // An array element can only be replaced: with two elements, index 2 throws, while an
        // object takes a new property.
        if (! juce::isPositiveAndBelow (last.getIntValue(), array->size()))
            missing (path);
        array->set (last.getIntValue(), value);
    }
    else if (auto* object = parent.getDynamicObject())
        object->setProperty (last, value);
    else
        missing (path);
}

void removeAtPath (juce::var& root, const juce::String& path)
{
    juce::String last;
    auto& parent = parentOf (root, path, last);
    // Later elements move down, so removing "frames/3" twice takes out the elements that began at
    // 3 and 4.
    if (auto* array = parent.getArray(); array != nullptr && juce::isPositiveAndBelow (last.getIntValue(), array->size()))
        array->remove (last.getIntValue());
    else if (auto* object = parent.getDynamicObject(); object != nullptr && object->hasProperty (last))
        object->removeProperty (last);
    else
        missing (path);
}

juce::var valueAtPath (const juce::var& root, const juce::String& path)
{
    // parentOf needs a non-const root. The copy still shares its objects and arrays with the
    // original, and nothing is changed through it.
    auto copy = root;
    juce::String last;
    const auto& parent = parentOf (copy, path, last);
    // Unlike in set and remove, a missing last step does not throw but yields a void var; a
    // missing step before it still throws.
    if (auto* array = parent.getArray())
        return (*array)[last.getIntValue()];
    return parent[juce::Identifier (last)];
}

std::uint64_t countValues (const juce::var& value)
{
    // Starts at 1 for the value itself; property names do not count. {"a": [1, 2]} gives 4: the
    // object, the array and two numbers.
    std::uint64_t count = 1;
    if (const auto* array = value.getArray())
        for (const auto& element : *array)
            count += countValues (element);
    else if (auto* object = value.getDynamicObject())
        for (const auto& property : object->getProperties())
            count += countValues (property.value);
    return count;
}

juce::var objectOf (std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    // The returned var holds the reference-counted object. A name listed twice keeps only its last
    // value, so a duplicate key takes a text edit.
    auto* object = new juce::DynamicObject();
    for (const auto& [name, value] : properties)
        object->setProperty (name, value);
    return object;
}

juce::var integerArray (std::initializer_list<int> values)
{
    juce::Array<juce::var> list;
    for (const auto value : values)
        list.add (value);
    return list;
}

juce::var numberArray (std::initializer_list<double> values)
{
    juce::Array<juce::var> list;
    for (const auto value : values)
        list.add (value);
    return list;
}

juce::String jsonText (const juce::var& value) { return juce::JSON::toString (value, false, 15); }

juce::String replaceLast (const juce::String& text, const juce::String& from, const juce::String& to)
{
    const auto at = text.lastIndexOf (from);
    if (at < 0)
        throw std::invalid_argument (("no text " + from).toStdString());
    return text.replaceSection (at, from.length(), to);
}

void applyEdits (juce::var& document, const std::vector<DocumentEdit>& edits)
{
    for (const auto& edit : edits)
        edit.removes ? removeAtPath (document, edit.path) : setAtPath (document, edit.path, edit.value);
}

juce::String withTextEdits (juce::String text, const TextEdits& edits)
{
    // Each edit searches the text left by the ones before it, so it can match what an earlier edit
    // put in.
    for (const auto& [from, to] : edits)
        text = replaceLast (text, from, to);
    return text;
}

juce::String nestedArrays (int depth) { return juce::String::repeatedString ("[", depth) + "0" + juce::String::repeatedString ("]", depth); }

void rewriteAsUtf16 (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        throw std::invalid_argument ("rewriteAsUtf16 needs a readable file");
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), int (bytes.getSize()));
    juce::MemoryOutputStream out;
    out.writeByte (char (0xFF));
    out.writeByte (char (0xFE));
    const auto units = text.toUTF16(); // native order, little-endian here
    // The size counts two bytes per unit, four for a character beyond U+FFFF, and no terminator: a
    // file holding {} becomes FF FE 7B 00 7D 00.
    out.write (units.getAddress(), juce::CharPointer_UTF16::getBytesRequiredFor (text.getCharPointer()));
    file.replaceWithData (out.getData(), out.getDataSize());
}
} // namespace tarvelo::skin::kit
