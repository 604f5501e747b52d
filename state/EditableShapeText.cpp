/*
 * Turns the three editable shapes into JSON text and back. Writing sanitises each shape and nests
 * its core array inside a five-entry array. Reading goes down the same levels, text to list to
 * shape to core to point, and each level checks array sizes, types and ranges before it converts
 * anything. Each reader fills a local copy and assigns the caller's object as its last step, so
 * one bad point deep in the text leaves the caller's shapes unchanged.
 */
#include "state/EditableShapeText.h"

#include "platform/BoundedJson.h"

namespace tarvelo::state
{
using dsp::mod::EditableShape;

namespace
{
constexpr int kMaxTextLength = 49152;

// Both ends count as in range; the conversion runs only once the type check has passed.
bool integerIn (const juce::var& v, juce::int64 low, juce::int64 high)
{
    return platform::isJsonInteger (v) && juce::int64 (v) >= low && juce::int64 (v) <= high;
}

bool numberIn (const juce::var& v, double low, double high)
{
    return platform::isFiniteJsonNumber (v) && double (v) >= low && double (v) <= high;
}

juce::var pointVar (const EditableShape::Point& p)
{
    return juce::Array<juce::var> { double (p.x), double (p.y), double (p.curve), p.kind };
}

juce::var coreVar (const EditableShape& s)
{
    juce::Array<juce::var> core { s.timeGrid, s.valueGrid };
    // Only the first `count` points are written. The reader has no stored count and recovers it as
    // the array size minus the two grid entries.
    for (std::uint32_t i = 0; i < s.count; ++i)
        core.add (pointVar (s.points[i]));
    return core;
}

// `p` is assigned only after all four entries pass, and a fifth entry is refused just like a
// missing one.
bool readPoint (const juce::var& v, EditableShape::Point& p)
{
    const auto* a = v.getArray();
    if (a == nullptr || a->size() != 4 || ! numberIn (a->getReference (0), 0.0, 1.0)
        || ! numberIn (a->getReference (1), -1.0, 1.0) || ! numberIn (a->getReference (2), -1.0, 1.0)
        || ! integerIn (a->getReference (3), 0, 1))
        return false;
    p = { float (double (a->getReference (0))), float (double (a->getReference (1))),
          float (double (a->getReference (2))), int (a->getReference (3)) };
    return true;
}
} // namespace

juce::var writeEditableShape (const EditableShape& shape)
{
    return juce::Array<juce::var> { coreVar (shape), shape.baselineShape, int (shape.baselineFlags),
                                    double (shape.baselineValue), double (shape.smoothing) };
}

juce::String writeEditableShapes (const EditableShapes& shapes)
{
    juce::Array<juce::var> list { 2 };
    for (const auto& shape : shapes)
        list.add (writeEditableShape (EditableShape::sanitize (shape)));
    return juce::JSON::toString (juce::var (list), true, 17);
}

bool readEditableShapeV1 (const juce::var& value, EditableShape& shape)
{
    const auto* a = value.getArray();
    // Two grids plus 2 to 33 points give 4 to 35 entries. The lower bound also keeps `read.count -
    // 1` a valid index in the end-point check below.
    if (a == nullptr || a->size() < 4 || a->size() > 35 || ! integerIn (a->getReference (0), 0, 64)
        || ! integerIn (a->getReference (1), 0, 64))
        return false;

    EditableShape read;
    read.timeGrid = int (a->getReference (0));
    read.valueGrid = int (a->getReference (1));
    read.count = std::uint32_t (a->size() - 2);
    read.points = {};
    for (std::uint32_t i = 0; i < read.count; ++i)
    {
        if (! readPoint (a->getReference (int (i) + 2), read.points[i]))
            return false;
        // Compared after narrowing to float, so two x values that differ in the text but round to
        // the same float, such as 0.5 and 0.50000000001, are refused as duplicates.
        if (i > 0 && ! (read.points[i].x > read.points[i - 1].x))
            return false;
    }
    if (read.points[0].x != 0.0f || read.points[read.count - 1].x != 1.0f)
        return false;

    // Sanitising serves as a test here: if it would add, drop or alter a point, the text is
    // refused instead of being silently repaired.
    const auto clean = EditableShape::sanitize (read);
    if (clean.count != read.count || clean.points != read.points)
        return false;
    shape = read;
    return true;
}

bool readEditableShapeV2 (const juce::var& value, EditableShape& shape)
{
    const auto* a = value.getArray();
    // Bounds compared in single precision: the writer's decimal form of 0.49f may lie a hair
    // above the double nearest it.
    if (a == nullptr || a->size() != 5 || ! integerIn (a->getReference (1), 0, EditableShape::kNumBaselineShapes)
        || ! integerIn (a->getReference (2), 0, 3) || ! numberIn (a->getReference (3), -1.0, 1.0)
        || ! platform::isFiniteJsonNumber (a->getReference (4)))
        return false;
    const auto smoothing = float (double (a->getReference (4)));
    if (smoothing < EditableShape::kMinSmoothing || smoothing > EditableShape::kMaxSmoothing)
        return false;

    EditableShape read;
    // The core has to be read first, because a successful readEditableShapeV1 replaces the whole
    // shape and would wipe baseline and smoothing values set before it.
    if (! readEditableShapeV1 (a->getReference (0), read))
        return false;
    read.baselineShape = int (a->getReference (1));
    read.baselineFlags = std::uint32_t (int (a->getReference (2)));
    read.baselineValue = float (double (a->getReference (3)));
    read.smoothing = smoothing;
    shape = read;
    return true;
}

bool readEditableShapes (const juce::var& value, EditableShapes& shapes, int requiredFormat)
{
    juce::var parsed;
    if (! value.isString() || ! platform::isValidUtf8 (value.toString()) || value.toString().length() > kMaxTextLength
        || ! platform::parseBoundedJson (value.toString(), parsed))
        return false;
    const auto* a = parsed.getArray();
    if (a == nullptr || a->isEmpty() || ! integerIn (a->getReference (0), 1, 2))
        return false;
    const int format = int (a->getReference (0));
    // The size includes the format number: two cores make 3 entries in format 1, three shapes make
    // 4 in format 2.
    if (a->size() != (format == 1 ? 3 : 4) || (requiredFormat != 0 && format != requiredFormat))
        return false;

    EditableShapes read {};
    for (int i = 1; i < a->size(); ++i)
    {
        // Entry 0 is the format number, so entry i fills shape i - 1. In format 1 the loop ends at
        // shape 1, and shape 2 keeps its initial value.
        auto& shape = read[size_t (i - 1)];
        if (! (format == 1 ? readEditableShapeV1 (a->getReference (i), shape)
                           : readEditableShapeV2 (a->getReference (i), shape)))
            return false;
    }
    shapes = read;
    return true;
}
} // namespace tarvelo::state
