#include "pages/matrix/MatrixMacroManifest.h"

#include "pages/matrix/MatrixMacroArtwork.h"
#include "pages/matrix/MatrixMacroTexts.h"
#include "platform/BoundedJson.h"
#include "platform/CanonicalPath.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/package/SkinDocument.h"

namespace tarvelo::skin::native
{
juce::var readMatrixMacroManifest (const juce::File& manifest)
{
    // The manifest may be a link (to a skin root kept elsewhere); what it names is read as a
    // regular file, so a FIFO or device never blocks the load.
    const auto target = platform::canonicalPath (manifest);
    throwUnless (target.has_value(), macroText::kManifestMissing);
    const auto document = readSkinDocument (*target, std::size_t (MatrixMacroArtwork::kMaxManifestBytes),
                                            { macroText::kManifestMissing, macroText::kManifestMissing })
                              .value;
    const auto schema = document.getProperty ("schema", {});
    throwUnless (platform::isJsonObject (document) && schema.isString() && schema.toString() == kMatrixMacroSchema,
                 macroText::kInvalidSchema);
    return document;
}
} // namespace tarvelo::skin::native
