/*
 * Paints static artwork from table rows and turns embedded Base64 text into an image.
 * paintDecoration() picks a painter by the row's kind, and each reads the shared fields in its own
 * way: a line takes w and h as the distance to its end point, and text takes its colour from
 * stroke. Nothing is kept between calls.
 */
#include "pages/r34/PageArtwork.h"

#include "skin/OrderPngDecoder.h"

#include <algorithm>
#include <stdexcept>

namespace tarvelo::ui::r34
{
namespace
{
juce::Rectangle<float> areaOf (const r35::geometry::Decoration& row)
{
    return juce::Rectangle<int> (row.x, row.y, row.w, row.h).toFloat();
}

void paintPanel (juce::Graphics& g, const r35::geometry::Decoration& row)
{
    const auto area = areaOf (row);
    g.setColour (juce::Colour (row.fill));
    g.fillRoundedRectangle (area, row.cornerRadius);
    const auto stroke = row.strokeWidth;
    if (stroke <= 0.0f)
        return;
    // JUCE centres a stroke on its path, so the path moves in by half the stroke to keep the
    // outline inside the panel. A stroke of 2 on 100 x 40 follows a 98 x 38 rectangle.
    const juce::Rectangle<float> inset (area.getX() + stroke * 0.5f, area.getY() + stroke * 0.5f,
                                        std::max (area.getWidth() - stroke, 0.0f),
                                        std::max (area.getHeight() - stroke, 0.0f));
    g.setColour (juce::Colour (row.stroke));
    g.drawRoundedRectangle (inset, row.cornerRadius, stroke);
}

void paintText (juce::Graphics& g, const r35::geometry::Decoration& row)
{
    g.setColour (juce::Colour (row.stroke));
    g.setFont (row.textHeight);
    const auto justification = row.centred == 1 ? juce::Justification::centred : juce::Justification::centredLeft;
    g.drawText (juce::String::fromUTF8 (row.text), areaOf (row), justification, true);
}

void paintLine (juce::Graphics& g, const r35::geometry::Decoration& row)
{
    g.setColour (juce::Colour (row.stroke));
    // Widths below 1, zero included, are drawn 1 px wide, whereas a panel with zero width gets no
    // outline.
    g.drawLine ((float) row.x, (float) row.y, (float) (row.x + row.w), (float) (row.y + row.h),
                std::max (row.strokeWidth, 1.0f));
}
} // namespace

juce::Image decodeEmbeddedImage (const char* const* pieces, std::uint64_t count)
{
    // The pieces share one stream but are decoded one by one, so each must be complete Base64 in
    // itself, in groups of four characters.
    juce::MemoryOutputStream bytes (256);
    for (std::uint64_t i = 0; i < count; ++i)
        if (! juce::Base64::convertFromBase64 (bytes, pieces[i]))
            throw std::runtime_error ("Invalid embedded R35 Ost logo");
    // JUCE's own PNG reader ends the process on damaged data; this one reports it.
    auto image = skin::native::decodePngArgb (bytes.getData(), bytes.getDataSize());
    if (! image.isValid())
        throw std::runtime_error ("R35 Ost logo decoding failed");
    return image;
}

void paintDecoration (juce::Graphics& g, const r35::geometry::Decoration& row)
{
    switch (row.kind)
    {
        case r35::geometry::DecorationKind::panel: paintPanel (g, row); return;
        case r35::geometry::DecorationKind::text: paintText (g, row); return;
        case r35::geometry::DecorationKind::line: paintLine (g, row); return;
    }
}

void paintImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area)
{
    g.drawImage (image, area.toFloat(), juce::RectanglePlacement::centred, false);
}
} // namespace tarvelo::ui::r34
