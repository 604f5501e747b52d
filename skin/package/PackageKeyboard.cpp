/*
 * Attaches the optional keyboard artwork to a package that is being loaded. The manifest path is
 * checked and resolved inside the package folder, and the art is loaded within what is left of the
 * decoded budget. The package takes the art only after the canvas, budget and overlap checks have
 * passed, and relies on its canvas size and controls having been read before.
 */
#include "skin/PackagePath.h"
#include "skin/art/ArtTexts.h"
#include "skin/art/DecodedBudget.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/package/KeyboardPaths.h"
#include "skin/package/PackageReading.h"
#include "skin/package/PackageTexts.h"

namespace tarvelo::skin::native
{
void readKeyboard (const PackageReading& reading)
{
    const auto* object = reading.manifest.getDynamicObject();
    if (object == nullptr || ! object->hasProperty ("keyboard"))
        return;
    auto& package = reading.package;
    const auto& keyboard = object->getProperty ("keyboard");
    const auto path = keyboard["path"].toString();
    throwUnless (path.isNotEmpty() && ! isAbsolutePackagePath (path), packageText::kRelativeKeyboardPath);
    checkKeyboardPath (path);
    const auto file = fileInsidePackage (reading.folder, path);
    throwUnless (file.has_value(), packageText::kKeyboardOutsidePackage);

    const auto used = package.decodedArtworkBytes;
    // Gives 0 when the counter is already past the budget, where an unsigned subtraction would
    // wrap to a huge allowance.
    const auto remaining = used > Package::kDecodedBudget ? 0 : Package::kDecodedBudget - used;
    auto art = KeyboardArt::load (*file, keyboard["sha256"].toString(), remaining, reading.cancel);
    throwUnless (art->canvasWidth == package.canvasWidth && art->canvasHeight == package.canvasHeight, packageText::kKeyboardCanvas);
    const auto cost = std::uint64_t (art->decodedBytes);
    throwUnless (! exceedsDecodedBudget (used, cost, Package::kDecodedBudget), artText::kSkinBudgetExceeded);
    package.decodedArtworkBytes += cost;
    const juce::Rectangle<int> bounds { art->x, art->y, art->width, art->height };
    // Touching edges are allowed: a control that ends at y = 600 may sit on a keyboard that starts
    // there.
    for (const auto& control : package.controls)
        throwUnless (! patchesOverlap (bounds, { control.x, control.y, control.width, control.height }), packageText::kKeyboardOverlapsControl);
    package.keyboard = std::move (art);
}
} // namespace tarvelo::skin::native
