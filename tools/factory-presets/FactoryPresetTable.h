#pragma once

#include "engine/notes/ArpSettings.h"

#include <vector>

// The designed factory presets as data: each row names its metadata and the parameter values
// that differ from the table defaults; the generator turns every row into a preset document.
namespace tarvelo::factory
{
struct Setting
{
    const char* id;
    float value;
};

struct FactoryPresetRow
{
    const char* category;
    const char* name;
    const char* bank;
    bool signature; // listed among the curated presets the browser shows first
    const char* comment;
    std::vector<Setting> settings;
    dsp::ArpSettings arpeggiator {};
    bool oneNoteRoleRouting = false;
};

inline constexpr const char* kFactoryAuthor = "Corvo Audio";

// "INIT - POLY" first, then the designed presets category by category.
const std::vector<FactoryPresetRow>& factoryPresetRows();
} // namespace tarvelo::factory
