// Writes the built-in skin:
//   quorvane-generate-builtin-skins <skins-root> <baseline-folder>
// skins-root/silver-console holds what the product reads; the order baseline PNGs the archive
// was made from go under baseline-folder. Prints the manifests' digests.
#include "BuiltInSkinGenerator.h"
#include "tools/ToolMain.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <stdexcept>

int main (int argc, char** argv)
{
    return tarvelo::tools::runToolMain (argc, argv, [] (const juce::StringArray& args)
    {
        if (args.size() != 2)
            throw std::invalid_argument ("usage: quorvane-generate-builtin-skins <skins-root> <baseline-folder>\n");
        const juce::ScopedJuceInitialiser_GUI gui;
        const auto here = juce::File::getCurrentWorkingDirectory();
        const auto skin = tarvelo::skin::builtin::generateSilverConsole (here.getChildFile (args[0]), here.getChildFile (args[1]));
        std::cout << "silver-console " << skin.mainSha256 << "\neffects " << skin.effectsSha256 << "\nrotaries " << skin.rotaries << "\n";
        return 0;
    });
}
