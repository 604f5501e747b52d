/*
 * Paints ten previews, one per source state, into a single image and checks that each leaves
 * enough ink in its own strip. Every cell plants its state in a fresh model, and render()
 * refreshes and paints a preview from it, noting the area it covered. The test then counts ink by
 * those areas and can save the sheet enlarged.
 */
#include "editor/preview/OscillatorPreview.h"

#include "editor/preview/PreviewTestModel.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::ui044
{
namespace
{
const juce::Colour kPanel (0xff1c1d1c);
constexpr int kCellWidth = 224;
constexpr int kCellHeight = 46;

struct Sheet
{
    struct Cell
    {
        const char* name;
        std::function<void (ui::test::PreviewTestModel&)> plant;
    };

    juce::Image render (const std::vector<Cell>& cells)
    {
        // Two cells to a row, with the row count rounded up: 10 cells give (10 + 1) / 2 = 5 rows,
        // an image of 448 x 230.
        juce::Image image (juce::Image::ARGB, 2 * kCellWidth, kCellHeight * int ((cells.size() + 1) / 2), true);
        juce::Graphics g (image);
        g.fillAll (kPanel);
        for (size_t i = 0; i < cells.size(); ++i)
        {
            ui::test::PreviewTestModel model;
            cells[i].plant (model);
            ui::ControlEnvironment environment;
            environment.model = &model;
            OscillatorPreview preview (environment, 0);
            preview.refresh();
            // Cell 6 lands in column 0, row 3, at (8, 6 + 46 * 3) = (8, 144).
            const juce::Point<int> origin (8 + kCellWidth * int (i % 2), 6 + kCellHeight * int (i / 2));
            // Restores the origin at the end of each pass; without it the offsets of successive
            // cells would add up.
            juce::Graphics::ScopedSaveState save (g);
            g.setOrigin (origin);
            preview.paintEntireComponent (g, true);
            areas.push_back (preview.getBounds() + origin);
        }
        return image;
    }

    // In cell order, in image coordinates. render() appends and does not clear, so one Sheet
    // serves one render.
    std::vector<juce::Rectangle<int>> areas;
};

void analog (ui::test::PreviewTestModel& m, int shape) { m.values[ui::oscillatorControls (0).type] = float (shape) / 7.0f; }

std::shared_ptr<preview::OneShotPreview> decayingSample()
{
    auto r = std::make_shared<preview::OneShotPreview>();
    r->hasSample = true;
    for (int i = 0; i < 256; ++i)
    {
        // A rippled decay that stays within 0 to 1: column 0 gives 0.4, and by column 60 the
        // exponential has fallen to about 0.37. The minimum is scaled by -0.8, which makes the two
        // halves visibly unequal.
        const auto envelope = std::exp (-float (i) / 60.0f) * (0.4f + 0.6f * std::abs (std::sin (float (i) * 0.9f)));
        r->overviewMax[size_t (i)] = envelope;
        r->overviewMin[size_t (i)] = -0.8f * envelope;
    }
    return r;
}
} // namespace

TEST (OscillatorPreviewSnapshot, EverySourceLeavesInkInItsStrip)
{
    const std::vector<Sheet::Cell> cells {
        { "triangle", [] (auto& m) { analog (m, 0); } },
        { "saw", [] (auto& m) { analog (m, 1); } },
        { "pulse 29 %", [] (auto& m) { analog (m, 3); } },
        { "sine", [] (auto& m) { analog (m, 7); } },
        { "white noise", [] (auto& m) { analog (m, 5); } },
        { "pink noise", [] (auto& m) { analog (m, 6); } },
        { "built-in table", [] (auto& m) {
             m.setKind (0, ui::kWavetableSource);
             m.values[ui::oscillatorControls (0).table] = 4.0f / 9.0f;
             m.values[ui::oscillatorControls (0).position] = 0.6f;
         } },
        { "one-shot ready", [] (auto& m) {
             m.setKind (0, ui::kOneShotSource);
             m.oneShots[0] = decayingSample();
         } },
        { "one-shot loading", [] (auto& m) {
             m.setKind (0, ui::kOneShotSource);
             auto r = std::make_shared<preview::OneShotPreview>();
             r->busy = true;
             m.oneShots[0] = r;
         } },
        { "one-shot empty", [] (auto& m) { m.setKind (0, ui::kOneShotSource); } },
    };
    Sheet sheet;
    const auto image = sheet.render (cells);
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_GT (test::inkPixels (image, sheet.areas[i], 0.3f), 60) << cells[i].name;
    // Index 6 is the built-in table, the one wavetable cell; it moves if cells are inserted before
    // it.
    EXPECT_EQ (sheet.areas[6].getWidth(), 128);

    // Three times larger, pixel for pixel, so that single-pixel strokes can be seen.
    test::saveSnapshotIfAsked (image.rescaled (image.getWidth() * 3, image.getHeight() * 3, juce::Graphics::lowResamplingQuality),
                               "QUORVANE_PREVIEW_SNAPSHOTS", "oscillator-previews.png");
}
} // namespace tarvelo::ui044
