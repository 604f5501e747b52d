#pragma once

#include "editor/looks/FlatCallOutLook.h"

// The look the One Note part editor gives its call-out box: the dark menu look, the box itself
// drawn flat. Its owner names it Actions::Editor::FlatPopupLookAndFeel.
namespace tarvelo::onenote
{
class PartEditorCallOutLook : public ui::FlatCallOutLook
{
};
} // namespace tarvelo::onenote
