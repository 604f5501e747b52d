/*
 * Builds, lays out and paints the preset bar's overlay and reports the user's choice through
 * onSave and onCancel. The constructor fills in the form widgets for a save card, and resized and
 * paint both start from getCardBounds, so widgets and captions stay in step. showError and
 * offerReplace hand their text to showMessageText, and the message in turn decides the save card's
 * height and how far the fields move down. An offer to replace lasts until withdrawReplace or
 * showError ends it.
 */
#include "pages/presets/PresetModalCard.h"

#include "editor/looks/ColourSettings.h"
#include "editor/looks/DarkColours.h"
#include "editor/looks/UiPalette.h"
#include "editor/text/DarkCard.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "pages/presets/PresetBarTexts.h"

namespace tarvelo::ui
{
namespace
{
using namespace presetbar;

constexpr float kScrimAlpha = 0.55f;
constexpr float kSelectionAlpha = 0.35f;
constexpr int kSaveWidth = 420, kSaveHeight = 434, kSaveHeightWithMessage = 498;
constexpr int kMessageWidth = 460, kMessageHeight = 190;
// 498 is 434 plus these 64: the card grows by just as much as the fields move, and buttons placed
// from its bottom edge keep their distance to them. Change the three together.
constexpr int kMessageShift = 64; // how far the fields move down while the save card shows a message
constexpr int kMargin = 24;
constexpr int kAuthorLimit = 128;
constexpr int kDescriptionLimit = 2048;
constexpr int kMessageLines = 4;
constexpr float kMessageMinimumScale = 0.9f;
constexpr float kTitleHeight = 13.0f, kCaptionHeight = 10.0f, kFieldTextHeight = 9.0f;
constexpr float kTracking = 1.0f;
const juce::Colour kPlaceholderColour { 0xff949b9c };

// The save form's widgets in card coordinates; y is moved down by the shift.
struct FieldPlace
{
    int x, y, width, height; // width <= 0: the card's width less that much
};

// -48 is twice kMargin: on the 420 wide save card the field is 420 - 48 = 372 wide with 24 free on
// each side.
constexpr FieldPlace kNamePlace { kMargin, 102, -48, 30 };
constexpr FieldPlace kAuthorPlace { kMargin, 158, -48, 30 };
constexpr FieldPlace kCategoryPlace { kMargin, 214, 180, 28 };
constexpr FieldPlace kBankPlace { 220, 214, 176, 28 };
constexpr FieldPlace kHintPlace { kMargin, 248, 372, 20 };
constexpr FieldPlace kDescriptionPlace { kMargin, 298, -48, 66 };
// Captions sit 18 above their fields: 84, 140 and 196 over 102, 158 and 214, and 84 + 3 * 56 + 28
// = 280 over 298. The extra drop leaves room for the hint line, which ends at 268.
constexpr int kCaptionTop = 84, kCaptionStep = 56, kDescriptionCaptionDrop = 28;
constexpr int kCaptionWidth = 184, kCaptionHeightBox = 16;
constexpr int kBankCaptionTop = 196;
// Buttons from the card's lower right corner.
constexpr int kCancelFromRight = 200, kConfirmFromRight = 108, kButtonFromBottom = 52;
// Cancel spans 200 to 116 from the right edge and confirm 108 to 24, which leaves 8 between them
// and ends at kMargin.
constexpr int kButtonWidth = 84, kButtonHeight = 30;
constexpr int kTitleTop = 16, kTitleBoxHeight = 20, kMessageTop = 56;
constexpr int kSaveMessageHeight = 76, kMessageBoxHeight = 60;

juce::Rectangle<int> place (const FieldPlace& field, juce::Rectangle<int> card, int shift)
{
    const auto width = field.width > 0 ? field.width : card.getWidth() + field.width;
    return { card.getX() + field.x, card.getY() + field.y + shift, width, field.height };
}

void fillTrackedText (juce::Graphics& g, const juce::String& text, float height, juce::Rectangle<int> area)
{
    g.fillPath (makeTrackedTextPath (text, makeFont (height, 0), area.toFloat(), juce::Justification::centredLeft,
                                     kTracking));
}
} // namespace

PresetBar::ModalCard::ModalCard (juce::String titleText, bool saveCard, juce::String messageText,
                                 juce::StringArray categories, juce::String name, juce::String category,
                                 juce::String author, juce::StringArray banks, juce::String bank,
                                 juce::String description)
    : title (std::move (titleText)), message (std::move (messageText)), isSaveCard (saveCard)
{
    setComponentID (kCardId);
    setAlwaysOnTop (true);
    // The card takes no focus itself, and as a keyboard focus container it keeps Tab among its own
    // children.
    setWantsKeyboardFocus (false);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    setColours (cardLook, {
        { juce::TextButton::buttonColourId, dark::highlight },
        { juce::TextButton::textColourOffId, dark::text },
        { juce::TextButton::textColourOnId, dark::text },
        { juce::ComboBox::outlineColourId, dark::line },
    });
    setLookAndFeel (&cardLook);

    // A message card leaves the field widgets unadded, so they stay empty and unseen.
    if (isSaveCard)
        createFields (categories, name, category, author, banks, bank, description);
    confirmButton.setButtonText (isSaveCard ? kSaveButton : kOkButton);
    // OK on a message card runs the same path as SAVE, so it acts only when onSave is set; confirm
    // then passes empty texts.
    confirmButton.onClick = [this] { confirm(); };
    cancelButton.setButtonText (kCancelButton);
    cancelButton.onClick = [this] {
        if (onCancel)
            onCancel();
    };
    addAndMakeVisible (confirmButton);
    if (isSaveCard)
        addAndMakeVisible (cancelButton);
}

PresetBar::ModalCard::~ModalCard()
{
    // The component's base class outlives cardLook, so its pointer must be cleared first; the
    // widgets are declared after cardLook and are gone before it.
    setLookAndFeel (nullptr);
}

void PresetBar::ModalCard::createFields (const juce::StringArray& categories, const juce::String& name,
                                         const juce::String& category, const juce::String& author,
                                         const juce::StringArray& banks, const juce::String& bank,
                                         const juce::String& description)
{
    const auto accent = uiPalette().menuAccent;
    // Styling comes before setText because a TextEditor uses its font and text colour for text
    // added later, not for text it already holds.
    for (auto* editor : { &nameEditor, &authorEditor, &descriptionEditor })
        styleEditor (*editor, accent);

    nameEditor.setText (name, false);
    nameEditor.setComponentID (kNameId);
    authorEditor.setText (author, false);
    authorEditor.setInputRestrictions (kAuthorLimit);
    authorEditor.setComponentID (kAuthorId);
    authorEditor.setTextToShowWhenEmpty (kAuthorPlaceholder, kPlaceholderColour);
    for (auto* editor : { &nameEditor, &authorEditor })
    {
        editor->setJustification (juce::Justification::centredLeft);
        editor->setSelectAllWhenFocused (true);
    }
    // Author and description get no such handler, so editing them leaves an offer to replace
    // standing.
    nameEditor.onTextChange = [this] { withdrawReplace(); };

    const struct
    {
        juce::ComboBox& box;
        const juce::StringArray& items;
        const juce::String& text;
        const char* id;
        const char* tooltip;
    } boxes[] = { { categoryBox, categories, category, kCategoryId, kCategoryTooltip },
                  { bankBox, banks, bank, kBankId, kBankTooltip } };
    for (const auto& b : boxes)
    {
        // Editable, so the user can type a category or bank that is not in the list. Item ids
        // start at 1 because a ComboBox uses 0 for no selection.
        b.box.setEditableText (true);
        b.box.addItemList (b.items, 1);
        b.box.setText (b.text, juce::dontSendNotification);
        b.box.setComponentID (b.id);
        b.box.setTooltip (b.tooltip);
        b.box.onChange = [this] { withdrawReplace(); };
    }

    hintLabel.setComponentID (kHintId);
    hintLabel.setText (kHint, juce::dontSendNotification);
    hintLabel.setFont (makeUiFont (kFieldTextHeight, 0));
    hintLabel.setMinimumHorizontalScale (1.0f);
    hintLabel.setBorderSize ({});
    hintLabel.setJustificationType (juce::Justification::centredLeft);
    hintLabel.setColour (juce::Label::textColourId, accent);

    descriptionEditor.setMultiLine (true, true);
    // Return adds a line here instead of reaching keyPressed and confirming.
    descriptionEditor.setReturnKeyStartsNewLine (true);
    descriptionEditor.setInputRestrictions (kDescriptionLimit);
    descriptionEditor.setText (description, false);
    descriptionEditor.setComponentID (kDescriptionId);

    for (auto* child : std::initializer_list<juce::Component*> { &nameEditor, &authorEditor, &categoryBox, &bankBox,
                                                                 &hintLabel, &descriptionEditor })
        addAndMakeVisible (child);
}

void PresetBar::ModalCard::styleEditor (juce::TextEditor& editor, juce::Colour accent)
{
    const std::pair<int, juce::Colour> colours[] = {
        { juce::TextEditor::backgroundColourId, dark::highlight },
        { juce::TextEditor::textColourId, dark::text },
        { juce::TextEditor::highlightColourId, accent.withAlpha (kSelectionAlpha) },
        { juce::TextEditor::highlightedTextColourId, juce::Colours::white },
        { juce::TextEditor::outlineColourId, dark::line },
        { juce::TextEditor::focusedOutlineColourId, accent },
        { juce::CaretComponent::caretColourId, dark::text },
    };
    for (const auto& [id, colour] : colours)
        editor.setColour (id, colour);
    editor.setFont (makeUiFont (kFieldTextHeight, 0));
}

juce::Rectangle<int> PresetBar::ModalCard::getCardBounds() const
{
    const auto area = getLocalBounds();
    const auto centre = area.getCentre();
    if (! isSaveCard)
        return { centre.x - kMessageWidth / 2, centre.y - kMessageHeight / 2, kMessageWidth, kMessageHeight };
    // In an 800 x 600 host the save card starts at x 190 and y 83, or at y 51 with a message (300
    // - 498 / 2); resized and paint ask again each time, so they follow the message.
    const auto height = message.isNotEmpty() ? kSaveHeightWithMessage : kSaveHeight;
    return { centre.x - kSaveWidth / 2, centre.y - height / 2, kSaveWidth, height };
}

void PresetBar::ModalCard::confirm()
{
    if (onSave)
        onSave (nameEditor.getText().trim(), categoryBox.getText(), authorEditor.getText().trim(), bankBox.getText(),
                descriptionEditor.getText());
}

void PresetBar::ModalCard::showError (const juce::String& sentence)
{
    // Ends an offer made earlier, so the next press is an ordinary save to whoever asks
    // offersReplace.
    replaceOffered = false;
    confirmButton.setButtonText (kSaveButton);
    // An empty sentence would shrink the card and hide the failure, so a general one stands in.
    showMessageText (sentence.isNotEmpty() ? sentence : juce::String (kCouldNotSave));
}

void PresetBar::ModalCard::offerReplace (const juce::String& sentence)
{
    showMessageText (sentence + kPressReplace);
    replaceOffered = true;
    confirmButton.setButtonText (kReplaceButton);
}

void PresetBar::ModalCard::withdrawReplace()
{
    // Runs on edits of the name, category and bank; without an offer there is nothing to undo, and
    // an error stays on screen while the user corrects it.
    if (! replaceOffered)
        return;
    replaceOffered = false;
    confirmButton.setButtonText (kSaveButton);
    // Cuts off the suffix added by offerReplace and keeps the clash sentence: "Name taken." plus
    // the suffix becomes "Name taken." again, and the card keeps its height.
    showMessageText (message.upToLastOccurrenceOf (kPressReplace, false, false));
}

void PresetBar::ModalCard::showMessageText (const juce::String& text)
{
    message = text;
    // The overlay's own size does not change with the message, so the framework would not call
    // resized; the card's height and the shift of the fields do change, so it is called here.
    resized();
    repaint();
}

void PresetBar::ModalCard::resized()
{
    const auto card = getCardBounds();
    const auto shift = isSaveCard && message.isNotEmpty() ? kMessageShift : 0;
    const std::pair<juce::Component*, FieldPlace> fields[] = {
        { &nameEditor, kNamePlace },         { &authorEditor, kAuthorPlace }, { &categoryBox, kCategoryPlace },
        { &bankBox, kBankPlace },            { &hintLabel, kHintPlace },      { &descriptionEditor, kDescriptionPlace },
    };
    for (const auto& [component, field] : fields)
        component->setBounds (place (field, card, shift));
    const auto buttonY = card.getBottom() - kButtonFromBottom;
    cancelButton.setBounds (card.getRight() - kCancelFromRight, buttonY, kButtonWidth, kButtonHeight);
    confirmButton.setBounds (card.getRight() - kConfirmFromRight, buttonY, kButtonWidth, kButtonHeight);
}

void PresetBar::ModalCard::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (kScrimAlpha));
    const auto card = getCardBounds();
    drawDarkCard (g, card.toFloat());

    g.setColour (dark::text);
    fillTrackedText (g, title, kTitleHeight,
                     { card.getX() + kMargin, card.getY() + kTitleTop, card.getWidth() - 2 * kMargin, kTitleBoxHeight });
    if (message.isNotEmpty())
    {
        g.setFont (makeUiFont (kFieldTextHeight, 0));
        g.drawFittedText (message,
                          { card.getX() + kMargin, card.getY() + kMessageTop, card.getWidth() - 2 * kMargin,
                            isSaveCard ? kSaveMessageHeight : kMessageBoxHeight },
                          juce::Justification::topLeft, kMessageLines, kMessageMinimumScale);
    }
    if (isSaveCard)
        paintSaveCaptions (g, card, message.isNotEmpty() ? kMessageShift : 0);
}

void PresetBar::ModalCard::paintSaveCaptions (juce::Graphics& g, juce::Rectangle<int> card, int shift)
{
    for (int i = 0; i < int (std::size (kCaptions)); ++i)
    {
        // Index 3 is the description, so the order of kCaptions matters.
        const auto drop = i == 3 ? kDescriptionCaptionDrop : 0;
        fillTrackedText (g, kCaptions[i], kCaptionHeight,
                         { card.getX() + kMargin, card.getY() + kCaptionTop + shift + kCaptionStep * i + drop,
                           kCaptionWidth, kCaptionHeightBox });
    }
    fillTrackedText (g, kBankCaption, kCaptionHeight,
                     { card.getX() + kBankPlace.x, card.getY() + kBankCaptionTop + shift, kBankPlace.width,
                       kCaptionHeightBox });
}

void PresetBar::ModalCard::mouseUp (const juce::MouseEvent& e)
{
    // Where the button is released decides: a press on the card itself dragged out to the scrim
    // cancels too.
    if (! getCardBounds().contains (e.getEventRelativeTo (this).getPosition()) && onCancel)
        onCancel();
}

bool PresetBar::ModalCard::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        if (onCancel)
            onCancel();
        // Taken even without onCancel, so Escape does not pass on to the parent.
        return true;
    }
    // Return without onSave is left to the parent instead.
    if (key == juce::KeyPress::returnKey && onSave)
    {
        confirm();
        return true;
    }
    return false;
}
} // namespace tarvelo::ui
