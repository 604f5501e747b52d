#pragma once

#include "editor/looks/LoadingSpinner.h"
#include "editor/looks/MidiExportCardLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvelo::onenote
{
// The One Note MIDI export card, shown in a call-out box: the phrase of a performance text is
// written as Standard MIDI Files in the background, previewed as a piano roll, then dragged out
// or saved. Each card writes into its own temporary folder and removes on closing every folder
// that was not handed to a drag. Laid out in a 520 x 336 design space times the scale. Message
// thread, but for the preparation job, which touches only its request and its result.
class MidiExportCard : public juce::Component
{
public:
    using Look = MidiExportCardLook;
    using CancelFlag = std::shared_ptr<std::atomic<bool>>;
    // (performance text, destination, bpm, overwrite, layer mode) -> written; may throw.
    using LayerWriter = bool (*) (const juce::String&, const juce::File&, double, bool, std::int32_t);

    static constexpr int kDesignWidth = 520;
    static constexpr int kDesignHeight = 336;
    // Selection ids: every layer in one track, each layer in a file, then one layer's file each.
    static constexpr int kAllLayersId = 1;
    static constexpr int kEachLayerId = 3;
    static constexpr int kFirstSingleLayerId = 4;
    // A phrase file is a few kilobytes: larger files are not read back or copied.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    struct PreviewNote
    {
        double start = 0.0;  // ticks
        double length = 0.0; // ticks
        int noteNumber = 0;
        float velocity = 0.0f; // 0 .. 1
    };

    struct Preparation
    {
        juce::StringArray files;
        std::vector<PreviewNote> notes;
        double length = 1.0; // ticks
        juce::String message;
        bool ready = false;
    };

    // What one preparation works from: its own copies, so the job shares nothing but the flag.
    struct ExportRequest
    {
        juce::String performanceJson;
        double bpm = 120.0;
        int selectionId = 1;
        juce::File folder;
        CancelFlag cancelled;
        LayerWriter writer = nullptr;
    };

    // A tile-shaped button: "X" closes the call-out, other texts are card tiles.
    class CardButton : public juce::TextButton
    {
    public:
        CardButton (const juce::String& text, const juce::String& tooltip);
        void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    };

    // "DRAG MIDI": drags the prepared files out of the window.
    class DragTile : public juce::Component
    {
    public:
        explicit DragTile (MidiExportCard& owner);
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

    private:
        MidiExportCard& card;
        bool dragging = false;
    };

    MidiExportCard (const juce::String& performanceJson, double bpm, float scale);
    ~MidiExportCard() override;

    // Supersedes the running preparation and starts one for the selected item.
    void prepareFiles();
    // Opens the chooser for the prepared files; nothing without files or while one is open.
    void saveFiles();
    // The chooser's result: nothing chosen does nothing; one file goes to the chosen name with
    // ".mid", several into a new numbered folder inside the chosen one.
    void applySaveChoice (const juce::Array<juce::File>& chosen, bool several);

    // Writes the selection's files into the request's folder and reads them back. [worker]
    static Preparation buildExportFiles (const ExportRequest& request);

    // The writer preparations start with (the engine's exporter unless replaced); returns the
    // one it replaces. Tests replace it before a card prepares.
    static LayerWriter replaceLayerWriter (LayerWriter writer) noexcept;
    static LayerWriter layerWriter() noexcept;

    // A tile: fill, outline, then text and icon centred as one group.
    static void drawCardTile (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& text, float scale,
                              bool enabled, bool hovered, bool pressed, bool highlighted);

    void paint (juce::Graphics& g) override;
    void resized() override;

    [[nodiscard]] bool isPreparing() const noexcept { return preparing; }
    [[nodiscard]] const juce::String& getMessage() const noexcept { return message; }
    [[nodiscard]] const juce::StringArray& getFiles() const noexcept { return files; }
    [[nodiscard]] const std::vector<PreviewNote>& getNotes() const noexcept { return notes; }
    [[nodiscard]] double getPreviewLength() const noexcept { return length; }
    [[nodiscard]] const juce::File& getTemporaryRoot() const noexcept { return tempRoot; }
    [[nodiscard]] bool hasOpenChooser() const noexcept { return chooser != nullptr; }

private:
    class PreparationJob;

    void applyPreparation (const juce::File& jobFolder, Preparation result);
    void startDrag();
    void setMessage (const juce::String& text);
    void closeEnclosingCallOut();
    void paintPreview (juce::Graphics& g) const;
    void addControl (juce::Component& control, const juce::String& componentId);

    float scale;
    Look look;
    CardButton closeButton { "X", "Close" };
    juce::ComboBox selection;
    DragTile dragTile { *this };
    CardButton saveButton { "SAVE MIDI", "Save the MIDI files" };
    ui::LoadingSpinner spinner;

    juce::String performanceJson;
    double bpm;
    juce::File tempRoot;
    CancelFlag cancelFlag;

    bool preparing = false;
    juce::String message;
    juce::StringArray files;
    std::vector<PreviewNote> notes;
    double length = 1.0;
    juce::StringArray preparedFolders, draggedFolders;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiExportCard)
};
} // namespace tarvelo::onenote
