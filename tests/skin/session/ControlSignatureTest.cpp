/*
 * Checks the byte string that controlSignature makes from a component and its ref, and the cases
 * where it makes none. A label's bytes are spelled out in full by the append helpers, while the
 * other controls are only compared before and after a change. Plain components suffice where the
 * ref picks the kind; the parameter value and the macro caption come from the rig's page, because
 * their inner editors matter.
 */
#include "skin/session/ControlSignature.h"

#include "editor/controls/MacroSourceCaption.h"
#include "editor/controls/ParameterValue.h"
#include "skin/session/NativeSkinSessionRig.h"

#include <gtest/gtest.h>

namespace tarvelo::skin::native
{
namespace
{
using test::NativeSkinSessionRig;

std::vector<std::uint8_t> bytesOf (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const std::uint8_t*> (block.getData());
    return { data, data + block.getSize() };
}

void append (std::vector<std::uint8_t>& bytes, const char* text)
{
    // The terminating zero is copied too and parts one text from the next: "Hi" adds three bytes.
    bytes.insert (bytes.end(), text, text + std::strlen (text) + 1);
}

void appendInt (std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    // Lowest byte first, whatever the machine's own order: 30 becomes 30, 0, 0, 0.
    for (int i = 0; i < 4; ++i)
        bytes.push_back (std::uint8_t (value >> (8 * i)));
}

std::optional<juce::MemoryBlock> signatureOf (juce::Component& component, const char* ref)
{
    return controlSignature (component, ref);
}
} // namespace

TEST (NativeSkinControlSignature, ALabelIsItsHeaderAndItsTextByteForByte)
{
    juce::Label label;
    label.setSize (30, 12);
    label.getProperties().set ("r73.sourceId", "s1");
    label.setText ("Hi", juce::dontSendNotification);
    const auto signature = signatureOf (label, "TXT-1");
    ASSERT_TRUE (signature.has_value());

    std::vector<std::uint8_t> expected;
    append (expected, "TXT-1");
    appendInt (expected, 30);
    appendInt (expected, 12);
    expected.push_back (1); // enabled
    append (expected, "s1");
    append (expected, "Hi");
    EXPECT_EQ (bytesOf (*signature), expected);

    label.setEnabled (false);
    // The flag follows the ref with its zero (5 + 1 bytes) and two four-byte sizes, so it is byte
    // 14 counted from zero. Nothing else may differ once the label is disabled.
    expected[std::strlen ("TXT-1") + 1 + 8] = 0;
    EXPECT_EQ (bytesOf (*signatureOf (label, "TXT-1")), expected);
}

TEST (NativeSkinControlSignature, WhatAControlShowsChangesItsSignature)
{
    juce::TextButton button ("ON");
    button.setSize (20, 10);
    const auto before = signatureOf (button, "BU-1");
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_NE (signatureOf (button, "BU-1"), before);
    button.setSize (21, 10);
    const auto wider = signatureOf (button, "BU-1");
    EXPECT_NE (wider, before);
    EXPECT_NE (signatureOf (button, "BU-2"), wider); // the ref is part of it

    // The dice adds its roll phase; any other button ignores it.
    button.getProperties().set ("one.note.roll.phase", 0.25f);
    // The property is set on the button, yet under this ref the signature stays as it was; the
    // same button under "BU-300" takes the phase in.
    EXPECT_EQ (signatureOf (button, "BU-1"), wider);
    const auto dice = signatureOf (button, "BU-300");
    button.getProperties().set ("one.note.roll.phase", 0.5f);
    EXPECT_NE (signatureOf (button, "BU-300"), dice);

    // The wheels by ref, with their defaults.
    juce::Component wheel;
    wheel.setSize (10, 40);
    const auto unset = signatureOf (wheel, "SH-653");
    ASSERT_TRUE (unset.has_value());
    wheel.getProperties().set ("performance.value", 0.5f);
    // Setting 0.5 explicitly changes nothing, so an absent value is written as 0.5 for this ref.
    EXPECT_EQ (signatureOf (wheel, "SH-653"), unset);
    EXPECT_NE (signatureOf (wheel, "SH-654"), std::nullopt);
}

TEST (NativeSkinControlSignature, ControlsBeingEditedOrUndescribedHaveNone)
{
    NativeSkinSessionRig rig;
    auto* box = dynamic_cast<ui044::ParameterValue*> (rig.page->findVisibleComponentByRef ("VAL-033"));
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (signatureOf (*box, "VAL-033").has_value());
    box->getEditor().setVisible (true); // typing
    EXPECT_FALSE (signatureOf (*box, "VAL-033").has_value());
    // Hidden again so that the box is not left in its editing state for the checks that follow.
    box->getEditor().setVisible (false);

    auto* caption = dynamic_cast<ui044::MacroSourceCaption*> (rig.page->findVisibleComponentByRef ("TXT-126"));
    ASSERT_NE (caption, nullptr);
    EXPECT_TRUE (signatureOf (*caption, "TXT-126").has_value());
    caption->getRenameEditor().setVisible (true); // being renamed
    EXPECT_FALSE (signatureOf (*caption, "TXT-126").has_value());

    juce::Component meter;
    meter.setSize (4, 40);
    // Neither ref has a signature while the component lacks the lit count; once the property is
    // there, the same component gets one.
    for (const auto* ref : { "MTR-003", "MTR-004" })
        EXPECT_FALSE (signatureOf (meter, ref).has_value()) << ref;
    meter.getProperties().set ("r73.meter.lit", 3);
    const auto lit = signatureOf (meter, "MTR-003");
    ASSERT_TRUE (lit.has_value());
    meter.getProperties().set ("r73.meter.lit", 4);
    EXPECT_NE (signatureOf (meter, "MTR-003"), lit);

    EXPECT_FALSE (signatureOf (meter, "OTHER-1").has_value()); // a kind no row knows
    // A slider gets no signature even with a size and a ref of its own, so no property is missing
    // here.
    juce::Slider knob;
    knob.setSize (20, 20);
    EXPECT_FALSE (signatureOf (knob, "KN-001").has_value());
}
} // namespace tarvelo::skin::native
