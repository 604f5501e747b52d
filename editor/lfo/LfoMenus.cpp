#include "editor/lfo/LfoMenus.h"

#include "editor/controls/ModulationDestinationNames.h"
#include "editor/lfo/LfoPitchReadout.h"
#include "editor/lfo/LfoShapePresets.h"

namespace tarvelo::ui044
{
namespace
{
const juce::String kEllipsis = juce::String::fromUTF8 ("\xe2\x80\xa6");

juce::PopupMenu itemsOf (std::initializer_list<const char*> texts, int ticked = 0)
{
    juce::PopupMenu menu;
    int id = 1;
    for (const auto* text : texts)
    {
        menu.addItem (id, text, true, id == ticked);
        ++id;
    }
    return menu;
}
} // namespace

juce::PopupMenu buildPresetMenu (const juce::StringArray& builtinShapeNames)
{
    juce::PopupMenu menu;
    juce::PopupMenu original;
    for (int i = 0; i < builtinShapeNames.size(); ++i)
        original.addItem (i + 1, builtinShapeNames[i]);
    menu.addSubMenu ("Original shapes", original);
    for (const auto& group : kLfoShapePresetGroups)
    {
        juce::PopupMenu presets;
        for (int i = group.first; i < group.first + group.count; ++i)
            presets.addItem (kFirstPresetId + i, kLfoShapePresets[static_cast<std::size_t> (i)]);
        menu.addSubMenu (group.name, presets);
    }
    menu.addSeparator();
    menu.addItem (kLoadShapeId, "Load User Shape" + kEllipsis);
    menu.addItem (kSaveShapeId, "Save Shape" + kEllipsis);
    return menu;
}

juce::PopupMenu buildGridMenu()
{
    juce::PopupMenu menu;
    for (std::size_t i = 0; i < kGridDivisions.size(); ++i)
        menu.addItem (static_cast<int> (i) + 1, kGridDivisions[i] == 0 ? juce::String ("Free")
                                                                      : juce::String (kGridDivisions[i]) + " divisions");
    return menu;
}

juce::PopupMenu buildPitchMenu() { return itemsOf ({ "Off", "Semitone", "Octave" }); }

juce::PopupMenu buildRouteMenu (const preview::ModMatrixModel::RowsView& rows, int source)
{
    juce::PopupMenu menu;
    menu.addItem (1, "Direct LFO route");
    for (int r = 0; r < preview::ModMatrixModel::kNumRows; ++r)
    {
        const auto& row = rows.rows[static_cast<std::size_t> (r)];
        if (row.source == source)
            menu.addItem (r + kFirstRouteRowId, "Matrix " + juce::String (r + 1) + kLfoTextSeparator + ui::modulationDestinationLabel (row.destination));
    }
    return menu;
}

juce::PopupMenu buildTimeModeMenu (bool synced, const juce::StringArray& divisionNames)
{
    juce::PopupMenu menu;
    menu.addItem (1, "FREE", true, ! synced);
    for (int i = 0; i < divisionNames.size(); ++i)
        menu.addItem (i + 2, "SYNC " + divisionNames[i]);
    return menu;
}

juce::PopupMenu buildPhaseMenu (bool locked) { return itemsOf ({ "UNLOCKED", "LOCKED" }, locked ? 2 : 1); }

juce::PopupMenu buildSegmentMenu (bool hold) { return itemsOf ({ "Curve", "Hold" }, hold ? 2 : 1); }
} // namespace tarvelo::ui044
