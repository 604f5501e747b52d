#pragma once

#include "editor/onenote/OneNoteActions.h"

namespace tarvelo::onenote
{
// A square icon button of the One Note part editor. All kinds but close toggle on click.
class Actions::PartButton : public juce::Button
{
public:
    enum class Kind
    {
        mute,
        soundLock,
        close,
        checkBox
    };

    PartButton (Kind kind, const juce::String& tooltip);

    [[nodiscard]] Kind getKind() const noexcept { return kind; }

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

private:
    Kind kind;
};
} // namespace tarvelo::onenote
