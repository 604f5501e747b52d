#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The editor's chooser of a skin file to install: one at a time, "*.quorvaneskin" files from the
// documents folder, launched asynchronously. Its result releases the chooser by a posted message
// (never inside the chooser's own callback) and hands a chosen file to the import. [message]
namespace tarvelo::skin
{
class SkinFileChooser
{
public:
    using ImportFile = std::function<void (const juce::File&)>;
    // Opens the chooser and later calls the callback once; the chooser's own asynchronous launch
    // by default.
    using Launch = std::function<void (juce::FileChooser&, int flags, std::function<void (const juce::FileChooser&)>)>;

    explicit SkinFileChooser (ImportFile importFile, Launch launch = launchAsync);

    // Does nothing while a chooser is held.
    void open();

    // The chooser held from open until its posted release; null otherwise.
    [[nodiscard]] const juce::FileChooser* current() const noexcept { return chooser.get(); }

    // What the chooser's callback does with its result (an empty File when it was dismissed), while
    // this object exists.
    [[nodiscard]] std::function<void (const juce::File&)> resultHandler();

    static void launchAsync (juce::FileChooser& chooser, int flags, std::function<void (const juce::FileChooser&)> done);

private:
    void finished (const juce::File& chosen);

    ImportFile importFile;
    Launch launch;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SkinFileChooser)
    JUCE_DECLARE_NON_COPYABLE (SkinFileChooser)
};
} // namespace tarvelo::skin
