#pragma once

#include "editor/content/ContentImportPanel.h"
#include "editor/settings/SkinSettingsButton.h"
#include "editor/tour/AboutPanel.h"
#include "editor/tour/WelcomeTour.h"
#include "editor/window/ChromeButtons.h"

// The overlays the editor window holds: they keep their callbacks and take the window's bounds.
