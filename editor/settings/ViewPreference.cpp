/*
 * Opens the view settings file; the constructing flag is declared before the file, so it stays
 * true until that member is built.
 */
#include "editor/settings/ViewPreference.h"

#include "editor/settings/SettingsFiles.h"
#include "editor/settings/SharedPreference.h"

namespace tarvelo::skin
{
ViewPreference::ViewPreference() : file (ui::viewSettingsFile(), ui::viewSettingsOptions())
{
    constructing = false;
}

std::shared_ptr<ViewPreference> ViewPreference::shared()
{
    return ui::sharedPreference<ViewPreference> ([] { return std::make_shared<ViewPreference>(); });
}
} // namespace tarvelo::skin
