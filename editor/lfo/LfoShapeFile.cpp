/*
 * Converts an editable shape to and from the JSON object of a shape file, by way of the array
 * forms used for state text. Writing takes those arrays apart into named properties; reading
 * checks the envelope, rebuilds the arrays and leaves the point and baseline rules to the state
 * readers. A change to the array layout therefore has to be followed in both directions here.
 */
#include "editor/lfo/LfoShapeFile.h"

#include "platform/BoundedJson.h"
#include "state/EditableShapeText.h"

namespace tarvelo::ui044
{
using dsp::mod::EditableShape;

namespace
{
constexpr const char* kFormatName = "QUORVANE LFO";
constexpr int kWrittenVersion = 2;
constexpr int kBaselineFields = 4;

const juce::Identifier kFormat { "format" };
const juce::Identifier kVersion { "version" };
const juce::Identifier kTimeGrid { "timeGrid" };
const juce::Identifier kValueGrid { "valueGrid" };
const juce::Identifier kPoints { "points" };
const juce::Identifier kBaseline { "baseline" };

// The state text's array forms: a core is [timeGrid, valueGrid, point, ...], a version 2
// shape [core, mode, flags, baseline, smoothing]. The file is mapped onto them so that both
// share one set of point and baseline rules.
juce::var coreFrom (const juce::DynamicObject& file, const juce::Array<juce::var>& points)
{
    juce::Array<juce::var> core { file.getProperty (kTimeGrid), file.getProperty (kValueGrid) };
    core.addArray (points);
    return core;
}

juce::var versionTwoShapeFrom (const juce::var& core, const juce::var& baseline)
{
    // A baseline that is absent, no array or not four entries long gives a void var instead of a
    // shape array.
    const auto* block = baseline.getArray();
    if (block == nullptr || block->size() != kBaselineFields)
        return {};
    juce::Array<juce::var> shape { core };
    shape.addArray (*block);
    return shape;
}
} // namespace

juce::var writeLfoShapeFile (const EditableShape& shape)
{
    const auto arrayForm = state::writeEditableShape (shape);
    const auto& core = *arrayForm[0].getArray();

    juce::Array<juce::var> points;
    // Entries 0 and 1 of the core are the two grids, so the points begin at index 2.
    for (int i = 2; i < core.size(); ++i)
        points.add (core.getReference (i));
    juce::Array<juce::var> baseline;
    // Index 0 of the array form is the core; the four baseline fields follow at 1 to 4, in the
    // order versionTwoShapeFrom appends them again.
    for (int i = 1; i <= kBaselineFields; ++i)
        baseline.add (arrayForm[i]);

    auto* file = new juce::DynamicObject();
    file->setProperty (kFormat, kFormatName);
    file->setProperty (kVersion, kWrittenVersion);
    file->setProperty (kTimeGrid, shape.timeGrid);
    file->setProperty (kValueGrid, shape.valueGrid);
    file->setProperty (kPoints, points);
    file->setProperty (kBaseline, baseline);
    // The var takes a counted reference to the new object, which frees it with the last var that
    // holds it.
    return juce::var (file);
}

juce::String lfoShapeFileText (const EditableShape& shape)
{
    return juce::JSON::toString (writeLfoShapeFile (shape), true, 17) + "\r\n";
}

bool readLfoShapeFile (const juce::var& value, EditableShape& shape)
{
    const auto* file = value.getDynamicObject();
    if (file == nullptr)
        return false;
    const auto& format = file->getProperty (kFormat);
    const auto& version = file->getProperty (kVersion);
    const auto* points = file->getProperty (kPoints).getArray();
    // The integer test comes before the conversions, as a version of 1.5 would convert to 1. The
    // point count is bounded before coreFrom copies the points.
    if (! format.isString() || format.toString() != kFormatName || ! platform::isJsonInteger (version)
        || (juce::int64 (version) != 1 && juce::int64 (version) != 2) || points == nullptr
        || points->size() < int (EditableShape::kMinPoints) || points->size() > int (EditableShape::kMaxPoints))
        return false;

    const auto core = coreFrom (*file, *points);
    // Parsing goes into a local shape, and the caller's shape is assigned only after the version's
    // reader has accepted everything.
    EditableShape read;
    if (juce::int64 (version) == 1)
    {
        if (! state::readEditableShapeV1 (core, read))
            return false;
    }
    else if (! state::readEditableShapeV2 (versionTwoShapeFrom (core, file->getProperty (kBaseline)), read))
        return false;

    shape = read;
    return true;
}
} // namespace tarvelo::ui044
