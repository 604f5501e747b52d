/*
 * Paints the browser's backdrop, its card, the bank panel's captions and the rows of the results
 * list. paintCard draws from back to front: background, title and separators, then the details of
 * the selected preset, the empty-list message and the status line. Rows are painted one at a time
 * through paintListBoxItem, which chooses the folder or the preset form by the current view. All
 * of it reads the browser's present state, so a change becomes visible with the next repaint.
 */
#include "editor/text/DarkCard.h"
#include "editor/text/ElideText.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "pages/presets/PresetBrowser.h"
#include "pages/presets/PresetBrowserDrawing.h"
#include "pages/presets/PresetBrowserLayout.h"
#include "pages/presets/SignaturePresets.h"

namespace tarvelo::ui
{
namespace
{
using namespace browser;

constexpr float kGradientOpacity = 0.045f;
constexpr float kSelectedRowOpacity = 0.16f;
constexpr float kSignatureOutlineOpacity = 0.25f;
// Clears the folder outline, which ends at x = 32. The margin of 54 is these 42 units plus 12 left
// free on the right.
constexpr int kFolderTextX = 42;
constexpr int kFolderTextMargin = 54;
constexpr int kCommentLines = 5;

struct TextBox
{
    const char* text;
    Box box;
};

// Card units, like the boxes below. Each label ends 2 units or more above its value: AUTHOR covers
// 200 to 218 and the author starts at 220.
constexpr TextBox kDetailLabels[] { { "AUTHOR", { 804, 200, 220, 18 } }, { "TYPE", { 804, 252, 104, 18 } },
                                    { "BANK", { 920, 252, 104, 18 } }, { "DESCRIPTION", { 804, 310, 220, 18 } } };
constexpr Box kDetailName { 804, 108, 182, 34 };
constexpr Box kDetailAuthor { 804, 220, 220, 24 };
constexpr Box kDetailType { 804, 272, 104, 24 };
constexpr Box kDetailBank { 920, 272, 104, 24 };
constexpr Box kDetailComment { 804, 334, 220, 76 };
constexpr Box kEmptyMessage { 216, 164, 540, 32 };
constexpr Box kStatusLine { 204, 474, 566, 22 };
constexpr Box kTitle { 24, 16, 700, 28 };

void fillText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
               juce::Justification justification = juce::Justification::centredLeft)
{
    g.fillPath (makeTextPath (text, font, area, justification));
}

void drawSeparators (juce::Graphics& g)
{
    g.setColour (juce::Colour (kLineColour));
    // Sizes are written as end minus start, so this line runs from y = 56 down to 468.
    g.fillRect (186, 56, 1, 468 - 56);
    g.fillRect (786, 108, 1, 452 - 108);
    g.fillRect (204, 138, 770 - 204, 1);
}

// The points are fixed from the row's top left corner, spanning 12 to 32 across and 9 to 23 down,
// so the outline does not move with the row height.
void drawFolderOutline (juce::Graphics& g)
{
    juce::Path folder;
    folder.startNewSubPath (12, 9);
    for (const auto p : { juce::Point<float> (20, 9), { 23, 12 }, { 32, 12 }, { 32, 23 }, { 12, 23 } })
        folder.lineTo (p);
    folder.closeSubPath();
    g.strokePath (folder, juce::PathStrokeType (1.0f));
}
} // namespace

void PresetBrowser::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (kBackdropOpacity));
}

void PresetBrowser::paintCard (juce::Graphics& g)
{
    const auto bounds = card.getLocalBounds().toFloat();
    drawDarkCard (g, bounds);
    g.setGradientFill (juce::ColourGradient (accentColour().withMultipliedAlpha (kGradientOpacity), 0.0f, 0.0f,
                                             juce::Colours::transparentBlack, bounds.getWidth(), bounds.getHeight(), false));
    // Inset by one unit so that the accent tint stays off the card's outer edge.
    g.fillRoundedRectangle (bounds.reduced (1.0f), 5.0f);

    g.setColour (juce::Colour (kTextColour));
    fillText (g, "PRESET BROWSER", makeFont (13.6f, 0), kTitle.area());
    drawSeparators (g);

    const auto view = currentView();
    const auto selected = results.getSelectedRow();
    // Folder rows also resolve to a preset, so the view has to be checked as well, or a selected
    // folder would show the details of one preset in it.
    if (view == ListView::presets && isRow (selected))
        paintDetails (g, presetOfRow (selected));

    // Drawn on the card itself at a place within the area of the results list, which has no rows
    // to paint then.
    if (rows.empty())
    {
        g.setColour (juce::Colour (kMutedTextColour));
        fillText (g, emptyListText (view), makeUiFont (9.0f, 0), kEmptyMessage.area());
    }

    const auto font = makeUiFont (8.0f, 0);
    g.setColour (accentColour());
    g.setFont (font);
    const auto line = statusLineText (view, int (rows.size()), manager.isScanning(), statusText);
    // The line is shortened to the 566 units of its box beforehand, with the same font that draws
    // it.
    g.drawText (elideText (line, font, float (kStatusLine.width)), kStatusLine.bounds(), juce::Justification::centred, true);
}

void PresetBrowser::paintDetails (juce::Graphics& g, const state::PresetMetadata& preset)
{
    g.setColour (juce::Colour (kTextColour));
    fillText (g, preset.name, makeUiFont (11.56f, 1), kDetailName.area());

    g.setColour (juce::Colour (kMutedTextColour));
    const auto labelFont = makeFont (8.84f, 0);
    for (const auto& label : kDetailLabels)
        fillText (g, label.text, labelFont, label.box.area());

    g.setColour (juce::Colour (kTextColour));
    const auto valueFont = makeUiFont (9.0f, 0);
    // The placeholder for a missing author is spelled in UTF-8 bytes, so it goes through
    // CharPointer_UTF8; a juce::String built from a plain char pointer expects ASCII.
    fillText (g, preset.author.isEmpty() ? juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94")) : preset.author,
              valueFont, kDetailAuthor.area());
    fillText (g, presetTypeOf (preset), valueFont, kDetailType.area());
    fillText (g, preset.bank, valueFont, kDetailBank.area());

    g.setFont (valueFont);
    // Wraps to at most five lines in the 76-unit box. The minimum scale of 1 keeps the letters
    // from being squeezed, so a longer description is cut short.
    g.drawFittedText (preset.comment.isEmpty() ? juce::String ("Add a description with the pencil.") : preset.comment,
                      kDetailComment.bounds(), juce::Justification::topLeft, kCommentLines, 1.0f);
}

// Positions are relative to the bank panel, not the card, so the captions move with the panel
// inside its viewport.
void PresetBrowser::paintBankCaptions (juce::Graphics& g)
{
    g.setColour (juce::Colour (kTextColour));
    g.setFont (makeFont (10.0f, 0));
    for (const auto& caption : { TextBox { "BROWSE", { 0, kBrowseCaptionY, kBankPanelWidth, kCaptionHeight } },
                                 TextBox { "SOUND BANKS", { 0, kSoundBanksCaptionY, kBankPanelWidth, kCaptionHeight } } })
        g.drawText (caption.text, caption.box.bounds(), juce::Justification::centred, true);
}

void PresetBrowser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A ListBox may ask for row numbers past the end of the list in order to paint the empty space
    // below it.
    if (! isRow (row))
        return;
    if (selected)
        g.fillAll (accentColour().withMultipliedAlpha (kSelectedRowOpacity));
    const auto ink = selected ? accentColour() : juce::Colour (kTextColour);
    const auto font = makeUiFont (9.0f, selected ? 1 : 0);
    const auto preset = presetOfRow (row);
    if (currentView() == ListView::presets)
        paintPresetRow (g, preset, width, height, ink, font);
    else
        paintFolderRow (g, preset, width, height, ink, font);
}

void PresetBrowser::paintFolderRow (juce::Graphics& g, const state::PresetMetadata& preset, int width, int height,
                                    juce::Colour ink, const juce::Font& font)
{
    g.setColour (ink);
    drawFolderOutline (g);
    // A folder row carries a preset that stands for it, and the folder's name is that preset's
    // type or bank, depending on the view.
    const auto name = currentView() == ListView::typeFolders ? presetTypeOf (preset) : preset.bank;
    g.setFont (font);
    const auto textWidth = width - kFolderTextMargin;
    g.drawText (elideText (name, font, float (textWidth)), kFolderTextX, 0, textWidth, height,
                juce::Justification::centredLeft, true);
}

void PresetBrowser::paintPresetRow (juce::Graphics& g, const state::PresetMetadata& preset, int width, int height,
                                    juce::Colour ink, const juce::Font& font)
{
    const auto h = float (height);
    auto nameInk = ink;
    if (isSignaturePreset (preset))
    {
        g.setColour (accentColour().withMultipliedAlpha (kSignatureOutlineOpacity));
        g.drawRoundedRectangle (1.0f, 1.0f, float (width - 2), h - 2.0f, 3.0f, 1.0f);
        // A signature preset's name keeps the text colour even when selected; the row fill and the
        // bold font still show the selection.
        nameInk = juce::Colour (kTextColour);
    }
    g.setColour (nameInk);
    // The mark shares the name's 170 units, which end at 180, before the author column at 200.
    fillText (g, (preset.hidden ? "[hidden] " : "") + preset.name, font, { 10.0f, 0.0f, 170.0f, h });

    g.setColour (juce::Colour (kMutedTextColour));
    const auto columnFont = makeUiFont (9.0f, 0);
    fillText (g, preset.author, columnFont, { 200.0f, 0.0f, 100.0f, h });
    fillText (g, preset.bank, columnFont, { 320.0f, 0.0f, 90.0f, h });
    fillText (g, presetTypeOf (preset), columnFont, { 430.0f, 0.0f, 70.0f, h });

    const bool favorite = favoriteStore.isFavorite (preset.identity);
    // Taken from the last heading so that the star stays under it. With the layout's boxes the
    // heading's centre is 714 + 28 = 742, which is 538 inside the list at 204, and half a star
    // less gives 530. The subtraction needs both components to have the same parent.
    const auto starX = float (columnHeaders.back().getBounds().getCentreX() - results.getX()) - kStarSize * 0.5f;
    g.setColour (favorite ? accentColour() : juce::Colour (kTextColour));
    drawStar (g, { starX, (h - kStarSize) * 0.5f, kStarSize, kStarSize }, favorite);
}
} // namespace tarvelo::ui
