/*
 * Checks the optional qualification record of a keyboard manifest, going from the reference to the
 * content. The manifest's own status and the file's path are tested before the file is read, its
 * digest before its fields, and its schema and status before canvas, bounds and scene are compared
 * with the manifest's. A failed step throws, so a normal return means that the record agreed or
 * that the manifest has no qualification.
 */
#include "skin/package/KeyboardQualification.h"

#include "content/integrity/Sha256Digests.h"
#include "skin/PackagePath.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/package/KeyboardPaths.h"
#include "skin/package/PackageTexts.h"
#include "skin/package/SkinDocument.h"

#include <initializer_list>

namespace tarvelo::skin::native
{
namespace
{
constexpr std::size_t kMaxQualificationBytes = 1'048'576;
constexpr int kDigestLength = 64;
constexpr const char* kQualificationSchema = "quorvane-keyboard-context-qualification/v1";
constexpr const char* kPassed = "PASS";

// The type is tested first, so a var of another type whose text form happens to match is refused.
bool isText (const juce::var& value, const char* text) { return value.isString() && value.toString() == text; }

// Whether the var is an array of exactly these numbers.
bool holdsIntegers (const juce::var& value, std::initializer_list<int> expected)
{
    const auto* array = value.getArray();
    if (array == nullptr || array->size() != int (expected.size()))
        return false;
    int i = 0;
    // Compared as doubles, so an element of 1920.5 fails against 1920 instead of being truncated
    // to it.
    for (const auto number : expected)
        if (const auto& element = array->getReference (i++); ! isNumber (element) || double (element) != double (number))
            return false;
    return true;
}

juce::File qualificationFile (const juce::var& qualification, const juce::File& packageFolder)
{
    const auto path = qualification["path"].toString();
    // These rules look at the text alone and come before the folder lookup, so a badly formed path
    // gets its own sentence rather than being reported as a missing file.
    throwUnless (path.isNotEmpty() && ! isAbsolutePackagePath (path) && isPortableKeyboardPath (path),
                 packageText::kQualificationRelativePath);
    throwUnless (! hasParentElement (path), packageText::kQualificationTraversal);
    const auto file = fileInsidePackage (packageFolder, path);
    throwUnless (file.has_value(), packageText::kQualificationMissing);
    return *file;
}
} // namespace

void checkKeyboardQualification (const juce::var& manifest, const juce::File& packageFolder, const KeyboardGeometry& geometry)
{
    const auto* object = manifest.getDynamicObject();
    if (object == nullptr || ! object->hasProperty ("qualification"))
        return;
    const auto& qualification = object->getProperty ("qualification");
    throwUnless (isText (qualification["status"], kPassed), packageText::kQualificationNotPassed);
    const auto document = readSkinDocument (qualificationFile (qualification, packageFolder), kMaxQualificationBytes,
                                            { packageText::kQualificationMissing, packageText::kQualificationReadFailed });
    // The computed digest is 64 lower-case hexadecimal digits, so equality proves the form too.
    throwUnless (qualification["sha256"].toString() == state::sha256HexOfMemoryBlock (document.bytes),
                 packageText::kQualificationSha256Mismatch);
    // The digest has matched by now, so a changed file is reported as a mismatch and not as
    // malformed.
    const auto& record = document.value;
    throwUnless (! record.isVoid(), packageText::kMalformedQualification);
    throwUnless (isText (record["schema"], kQualificationSchema) && isText (record["status"], kPassed),
                 packageText::kQualificationNotPassed);
    (void) boundedArray (record["canvas"], 2, 2);
    const auto& bounds = geometry.bounds;
    // The order matters: a keyboard at (10, 600) of 1900 × 300 must be recorded as 10, 600, 1900,
    // 300, with width and height rather than right and bottom edges.
    throwUnless (holdsIntegers (record["canvas"], { geometry.canvasWidth, geometry.canvasHeight })
                     && holdsIntegers (record["bounds"], { bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight() }),
                 packageText::kQualificationGeometry);
    // Equality alone would let two empty strings agree, hence the length test on the manifest's
    // digest.
    const auto scene = manifest["sourceSceneSha256"], certified = record["sourceSceneSha256"];
    throwUnless (scene.isString() && scene.toString().length() == kDigestLength && certified.isString()
                     && certified.toString() == scene.toString(),
                 packageText::kQualificationScene);
}
} // namespace tarvelo::skin::native
