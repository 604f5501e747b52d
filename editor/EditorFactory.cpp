/*
 * Assembles the plugin editor: first the typeface and the makers for the rack row and preset bar,
 * then the window, its page installer, the skin views, the model and finally the stored view
 * state.
 */
#include "editor/EditorFactory.h"

#include "editor/ClassicPageOverlays.h"
#include "editor/EditorPresetBar.h"
#include "editor/EditorRackRow.h"
#include "editor/EditorRoutingPage.h"
#include "editor/MatrixPageOverlay.h"
#include "editor/NativeSkinViews.h"
#include "editor/ProductionOverlay.h"
#include "editor/text/DefaultTypeface.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "processor/TarveloAudioProcessor.h"

#include <memory>

namespace tarvelo::ui
{
juce::AudioProcessorEditor* createEditor (TarveloAudioProcessor& processor)
{
    useEmbeddedDefaultTypefaceOnDefaultLook(); // before any framework text is drawn
    installEffectRackRow();
    installEditorPresetBar();
    // Held by a unique_ptr so that an exception in a later step deletes the half-prepared editor.
    auto editor = std::make_unique<TarveloAudioProcessorEditor> (processor, TarveloAudioProcessorEditor::standardLayout);
    // The installer keeps a reference to the processor, which also serves as the routing page's
    // model, so the processor must outlive the editor.
    editor->setArtboardInstaller ([&processor] (EditorArtboard& artboard)
                                  {
                                      installProductionMainPage (artboard);
                                      installProductionEffectsPage (artboard);
                                      installClassicPages (artboard);
                                      installModMatrixPage (artboard);
                                      installRoutingPage (artboard, processor);
                                  });
    installNativeSkinViews (*editor, processor);
    editor->setUiModel (&processor);
    editor->restoreViewState();
    // Ownership passes to the caller as a raw pointer.
    return editor.release();
}
} // namespace tarvelo::ui
