/*
 * Tests the oscillator preview through its public results: the change flag of refresh(), its size,
 * its caption and the path it would draw. A test plants values, tables or records in the model,
 * calls refresh(), then reads the path back as numbers between -1 and 1 and compares them with
 * formulas, with the wavetable bank or with the planted data. The path helpers rely on the strip's
 * fixed height and margins, so a change of layout must be carried over to them. The last test
 * covers file drops instead.
 */
#include "editor/preview/OscillatorPreview.h"

#include "editor/preview/PreviewTestModel.h"
#include "editor/preview/PreviewTexts.h"
#include "engine/voice/WavetableBank.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace tarvelo::ui044
{
namespace
{
using ui::kAnalogSource;
using ui::kOneShotSource;
using ui::kWavetableSource;

// A strip 34 high: inner area from (4, 4), 26 high, centre line y 17, 10.4 px per unit.
constexpr float kUnitPixels = 26.0f * 0.4f;

// The inverse of the drawing scale, with y growing downwards: y 6.6 gives (17 - 6.6) / 10.4 = 1,
// and y 27.4 gives -1.
float valueAtY (float y) { return (17.0f - y) / kUnitPixels; }

struct PathElement
{
    bool startsSubPath;
    juce::Point<float> point;
};

std::vector<PathElement> elementsOf (const juce::Path& path)
{
    std::vector<PathElement> elements;
    // For a sub-path start or a straight line, x1 and y1 are the end point, which is enough for
    // paths made of those two. A curve would yield its control point here.
    for (juce::Path::Iterator it (path); it.next();)
        elements.push_back ({ it.elementType == juce::Path::Iterator::startNewSubPath, { it.x1, it.y1 } });
    return elements;
}

// Each frame is kFrameStride copies of one value, so reading it at any phase gives that value and
// only the mix between frames can change the result. frameCount matches the data, which keeps the
// table valid until a test alters it.
std::shared_ptr<dsp::CustomWavetable> constantFrames (std::initializer_list<float> frameValues)
{
    auto table = std::make_shared<dsp::CustomWavetable>();
    table->frameCount = std::int64_t (frameValues.size());
    for (const auto v : frameValues)
        table->tables.insert (table->tables.end(), size_t (dsp::CustomWavetable::kFrameStride), v);
    return table;
}

class OscillatorPreviewTest : public ::testing::Test
{
protected:
    OscillatorPreviewTest() { environment.model = &model; }

    // The model holds normalised values, so a shape index of 0 to 7 is divided by 7 and, below, a
    // table index of 0 to 9 by 9. Shape 3 becomes about 0.429.
    void setShape (int shape) { model.values[ui::oscillatorControls (0).type] = float (shape) / 7.0f; }
    void setTable (int table) { model.values[ui::oscillatorControls (0).table] = float (table) / 9.0f; }
    void setPosition (float position) { model.values[ui::oscillatorControls (0).position] = position; }

    // The cycle's values at the 201 points, checking the points' x across the inner width on the way.
    std::vector<float> cycleValues()
    {
        // The width follows the source kind, so refresh() has to come first. A strip 208 wide puts
        // the points (208 - 8) / 200 = 1 px apart, one 128 wide 0.6 px.
        const auto step = float (preview.getWidth() - 8) / 200.0f;
        const auto elements = elementsOf (preview.createWaveformPath());
        // A fatal ASSERT needs a function that returns void, so the checks in this helper are
        // EXPECTs.
        EXPECT_EQ (elements.size(), 201u);
        std::vector<float> values;
        for (size_t i = 0; i < elements.size(); ++i)
        {
            EXPECT_EQ (elements[i].startsSubPath, i == 0);
            EXPECT_NEAR (elements[i].point.x, 4.0f + float (i) * step, 1e-4f);
            values.push_back (valueAtY (elements[i].point.y));
        }
        return values;
    }

    ui::test::PreviewTestModel model;
    ui::ControlEnvironment environment;
    // Declared last because it is built from environment, and so destroyed first. The model
    // pointer is set in the fixture's constructor body, after the preview exists, and is found at
    // the first refresh().
    OscillatorPreview preview { environment, 0 };
};

std::shared_ptr<preview::OneShotPreview> record (bool busy, bool hasSample)
{
    auto r = std::make_shared<preview::OneShotPreview>();
    r->busy = busy;
    r->hasSample = hasSample;
    return r;
}
} // namespace

TEST_F (OscillatorPreviewTest, WavetableKindShrinksTheStripAndAnUnchangedRefreshReportsNothing)
{
    // The steps from here on share one preview, and each expectation depends on the state the step
    // before left behind.
    EXPECT_TRUE (preview.refresh()) << "the first refresh always finds a change";
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (0, 0, 208, 34));
    EXPECT_FALSE (preview.refresh());

    model.setKind (0, kWavetableSource);
    EXPECT_TRUE (preview.refresh());
    EXPECT_EQ (preview.sourceKind(), kWavetableSource);
    EXPECT_EQ (preview.getWidth(), 128);
    EXPECT_EQ (preview.getHeight(), 34);
    EXPECT_FALSE (preview.refresh());

    setPosition (0.5f);
    EXPECT_TRUE (preview.refresh());
    // The next float above 0.5 is about 6e-8 away, below the float epsilon of about 1.2e-7, so the
    // position counts as unchanged.
    setPosition (std::nextafter (0.5f, 1.0f));
    EXPECT_FALSE (preview.refresh()) << "within one float epsilon";
    model.wavetables[0] = constantFrames ({ 0.5f });
    EXPECT_TRUE (preview.refresh()) << "a new snapshot";
    EXPECT_FALSE (preview.refresh());

    model.setKind (0, kAnalogSource);
    EXPECT_TRUE (preview.refresh());
    EXPECT_EQ (preview.getWidth(), 208);

    model.setKind (0, kOneShotSource);
    EXPECT_TRUE (preview.refresh());
    EXPECT_EQ (preview.getWidth(), 208);
    model.oneShots[0] = record (false, true);
    EXPECT_TRUE (preview.refresh()) << "a new record";
    EXPECT_FALSE (preview.refresh());
}

TEST_F (OscillatorPreviewTest, CaptionIsShownExactlyWhereNoWaveformIsDrawn)
{
    struct Case
    {
        const char* name;
        int kind, shape;
        preview::SharedOneShotPreview oneShot;
        const char* caption;
    };
    // The kind is decided before the shape: a one-shot or a wavetable on noise shape 5 shows no
    // noise caption. A record with a sample keeps its waveform even while busy, so the loading
    // caption belongs to a record that is busy and has no sample.
    const Case cases[] {
        { "one-shot without a record", kOneShotSource, 7, nullptr, ui::kLoadOneShotCaption },
        { "one-shot loading", kOneShotSource, 7, record (true, false), ui::kLoadingCaption },
        { "one-shot failed", kOneShotSource, 7, record (false, false), ui::kLoadOneShotCaption },
        { "one-shot ready", kOneShotSource, 5, record (false, true), "" },
        { "one-shot ready and busy again", kOneShotSource, 7, record (true, true), "" },
        { "white noise", kAnalogSource, 5, nullptr, ui::kWhiteNoiseCaption },
        { "pink noise", kAnalogSource, 6, nullptr, ui::kPinkNoiseCaption },
        { "sine", kAnalogSource, 7, nullptr, "" },
        { "wavetable on a noise shape", kWavetableSource, 5, nullptr, "" },
    };
    for (const auto& c : cases)
    {
        // The cases share one model, so each sets kind, shape and record, null records included,
        // to leave nothing over from the case before.
        model.setKind (0, c.kind);
        setShape (c.shape);
        model.oneShots[0] = c.oneShot;
        preview.refresh();
        EXPECT_EQ (preview.caption(), juce::String (c.caption)) << c.name;
        // Exactly one of the two is present: an empty path goes with a caption, a drawn path with
        // none.
        EXPECT_EQ (preview.createWaveformPath().isEmpty(), juce::String (c.caption).isNotEmpty()) << c.name;
    }
}

TEST_F (OscillatorPreviewTest, ReadyOneShotDrawsTheColumnsAsBars)
{
    auto ready = record (false, true);
    for (int i = 0; i < 256; ++i)
    {
        // The two ramps differ in sign and slope, so swapped extremes or columns shifted by one
        // show up as wrong values. Column 255 spans -1 to 0.5.
        ready->overviewMin[size_t (i)] = -float (i) / 255.0f;
        ready->overviewMax[size_t (i)] = 0.5f * float (i) / 255.0f;
    }
    // Column 7 carries the bad values and is left out of the loop below. Its top and bottom are
    // elements 14 and 15, expected at 1 for the 1.7 and at 0 for the NaN.
    ready->overviewMax[7] = 1.7f;
    ready->overviewMin[7] = std::nanf ("");
    model.oneShots[0] = ready;
    model.setKind (0, kOneShotSource);
    preview.refresh();

    const auto elements = elementsOf (preview.createWaveformPath());
    // Each of the 256 columns is a sub-path of its own, a start at the top and a line to the
    // bottom, hence 512 elements.
    ASSERT_EQ (elements.size(), 512u);
    for (const int column : { 0, 100, 200, 255 })
    {
        const auto& top = elements[size_t (2 * column)];
        const auto& bottom = elements[size_t (2 * column + 1)];
        EXPECT_TRUE (top.startsSubPath);
        EXPECT_FALSE (bottom.startsSubPath);
        // Columns 0 and 255 sit on the two ends of the 200 px inner width; column 100 lies at 4 +
        // 100 * 200 / 255, about 82.4.
        EXPECT_NEAR (top.point.x, 4.0f + float (column) * 200.0f / 255.0f, 1e-4f) << column;
        EXPECT_EQ (bottom.point.x, top.point.x);
        EXPECT_NEAR (valueAtY (top.point.y), ready->overviewMax[size_t (column)], 1e-5f) << column;
        EXPECT_NEAR (valueAtY (bottom.point.y), ready->overviewMin[size_t (column)], 1e-5f) << column;
    }
    EXPECT_NEAR (valueAtY (elements[14].point.y), 1.0f, 1e-5f) << "clamped";
    EXPECT_NEAR (valueAtY (elements[15].point.y), 0.0f, 1e-5f) << "not a number";
}

TEST_F (OscillatorPreviewTest, AnalogShapesFollowTheirFormulas)
{
    struct Case
    {
        const char* name;
        int shape;
        int point; // u = point / 200
        float value;
    };
    // The edge cases take the last point before a pulse drops and the first one after. A width of
    // 0.29 puts the edge at point 0.29 * 200 = 58, so 57 is still high and 58 is already low. The
    // saw at point 200 must be -1: u reaches 1 there and does not wrap to the start of the cycle.
    const Case cases[] {
        { "sine at 0", 7, 0, 0.0f },           { "sine at a quarter", 7, 50, 1.0f },
        { "sine at three quarters", 7, 150, -1.0f },
        { "triangle at 0", 0, 0, -1.0f },      { "triangle at a half", 0, 100, 1.0f },
        { "triangle at a quarter", 0, 50, 0.0f },
        { "saw at 0", 1, 0, 1.0f },            { "saw at a quarter", 1, 50, 0.5f },
        { "saw at 1", 1, 200, -1.0f },
        { "square before its edge", 2, 99, 1.0f }, { "square at its edge", 2, 100, -1.0f },
        { "wide before its edge", 3, 57, 1.0f },   { "wide at u 0.29", 3, 58, -1.0f },
        { "narrow before its edge", 4, 29, 1.0f }, { "narrow at u 0.15", 4, 30, -1.0f },
    };
    for (const auto& c : cases)
    {
        setShape (c.shape);
        preview.refresh();
        EXPECT_NEAR (cycleValues()[size_t (c.point)], c.value, 1e-5f) << c.name;
    }
}

TEST_F (OscillatorPreviewTest, BuiltInTableMorphsBetweenNeighbouringFrames)
{
    const auto bank = dsp::builtInWavetableBank();
    model.setKind (0, kWavetableSource);
    setTable (6);
    for (const float position : { 1.0f, 0.3f, 0.0f })
    {
        setPosition (position);
        preview.refresh();
        const auto values = cycleValues();
        // Five frames leave four steps between them. Position 0.3 gives m = 1.2, so frame 1 mixed
        // with 0.2 of frame 2. At position 1, m is 4 and both reads are held at frame 4, which has
        // no neighbour above.
        const auto m = 4.0f * position;
        const auto frame = std::min (int (m), 4);
        for (const int i : { 0, 37, 100, 163, 200 })
        {
            const auto u = double (i) / 200.0;
            const auto a = bank->readSample (6, frame, 0, u);
            const auto b = bank->readSample (6, std::min (frame + 1, 4), 0, u);
            EXPECT_NEAR (values[size_t (i)], a + (b - a) * (m - float (frame)), 1e-5f) << position << " " << i;
        }
    }
    setPosition (1.0f);
    preview.refresh();
    const auto values = cycleValues();
    // The loop above samples five points per position; this one covers all 201 at the top
    // position, where no mixing may remain.
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_NEAR (values[i], bank->readSample (6, 4, 0, double (i) / 200.0), 1e-5f) << "frame 4 exactly, point " << i;
}

TEST_F (OscillatorPreviewTest, CustomTableIsReadThroughItsFrames)
{
    model.setKind (0, kWavetableSource);
    model.wavetables[0] = constantFrames ({ 0.25f });
    // A single frame has nothing to morph to, so the position must not matter.
    for (const float position : { 0.0f, 0.37f, 1.0f })
    {
        setPosition (position);
        preview.refresh();
        for (const auto v : cycleValues())
            ASSERT_NEAR (v, 0.25f, 1e-5f) << "one frame at position " << position;
    }

    model.wavetables[0] = constantFrames ({ 0.1f, 0.2f, 0.6f });
    // Three frames leave two steps: 0.75 * 2 = 1.5, so the value is 0.2 + 0.5 * (0.6 - 0.2) = 0.4.
    setPosition (0.75f);
    preview.refresh();
    for (const auto v : cycleValues())
        ASSERT_NEAR (v, 0.4f, 1e-5f) << "half way between frames 1 and 2";
}

TEST_F (OscillatorPreviewTest, InvalidCustomTableDrawsTheBuiltInTable)
{
    model.setKind (0, kWavetableSource);
    setTable (3);
    setPosition (0.6f);
    preview.refresh();
    // Taken while no custom table is planted, as the reference for the invalid ones.
    const auto builtIn = preview.createWaveformPath();

    // Changes the table it is given and returns the same one, so the count no longer agrees with
    // the data. Each case passes a table of its own.
    const auto withCount = [] (std::shared_ptr<dsp::CustomWavetable> table, std::int64_t frames) {
        table->frameCount = frames;
        return table;
    };
    const std::pair<const char*, std::shared_ptr<dsp::CustomWavetable>> invalid[] {
        { "no frames", std::make_shared<dsp::CustomWavetable>() },
        { "no frames but data", withCount (constantFrames ({ 0.1f }), 0) },
        { "fewer values than frames", withCount (constantFrames ({ 0.1f }), 2) },
        { "more than 256 frames", withCount (constantFrames ({ 0.1f }), 300) },
    };
    for (const auto& [name, table] : invalid)
    {
        model.wavetables[0] = table;
        // An invalid table is still a new snapshot, so refresh() reports a change although the
        // path stays the same.
        EXPECT_TRUE (preview.refresh()) << name;
        EXPECT_EQ (preview.createWaveformPath(), builtIn) << name;
    }
}

TEST_F (OscillatorPreviewTest, FileDropsNeedAModelAndAudioFiles)
{
    const test::ScopedTempFolder folder;
    juce::StringArray wavs, mp3;
    for (const auto* name : { "1.wav", "2.wav", "3.wav", "4.wav" })
    {
        folder.file (name).replaceWithText ("RIFF");
        wavs.add (folder.file (name).getFullPathName());
    }
    folder.file ("x.mp3").replaceWithText ("ID3");
    mp3.add (folder.file ("x.mp3").getFullPathName());

    // Oscillator 2 rather than 0, so that the logged load proves the preview passes on its own
    // index. Neither a source kind nor a refresh() is needed before a drop.
    OscillatorPreview third { environment, 2 };
    EXPECT_TRUE (third.isInterestedInFileDrag (wavs));
    EXPECT_FALSE (third.isInterestedInFileDrag (mp3));
    third.filesDropped (wavs, 10, 10);
    ASSERT_EQ (model.loads.size(), 1u);
    EXPECT_EQ (model.loads[0].oscillator, 2u);
    EXPECT_TRUE (model.loads[0].asSet);
    EXPECT_EQ (model.loads[0].paths.size(), 4u);
    EXPECT_EQ (model.loads[0].settings, dsp::oneshot::PlaybackSettings {});
    const auto& s = model.loads[0].settings;
    // Spelled out as numbers because comparing with a default-made PlaybackSettings would still
    // pass if the defaults themselves changed.
    EXPECT_EQ (std::tuple (s.start, s.end, s.loopStart, s.loopEnd, s.loopFade, s.reverse, s.loopMode),
               std::tuple (0.0, 1.0, 0.0, 1.0, 0.0, false, 0));

    // The preview was built before this line, yet the change takes effect: it looks the model up
    // in the environment when the drag or drop arrives.
    environment.model = nullptr;
    EXPECT_FALSE (third.isInterestedInFileDrag (wavs));
    third.filesDropped (wavs, 10, 10);
    EXPECT_EQ (model.loads.size(), 1u);
}
} // namespace tarvelo::ui044
