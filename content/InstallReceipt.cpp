/*
 * Builds the names and the JSON text of an install receipt. receiptText turns the receipt into an
 * object tree through receiptObject, which converts items and ledger rows one by one in their
 * given order, and then checks the size of the finished text. Nothing is written to disk here; the
 * caller receives a name, a path or a text.
 */
#include "content/InstallReceipt.h"

#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"

#include <stdexcept>

namespace tarvelo::state
{
namespace
{
constexpr int kMaxDecimalPlaces = 15;

juce::var itemObject (const ReceiptItem& entry)
{
    const auto& item = entry.item;
    // The var returned below takes a counted reference to this object, so it is not deleted by
    // hand.
    auto* object = new juce::DynamicObject();
    object->setProperty ("kind", item.kind);
    object->setProperty ("id", item.id);
    object->setProperty ("name", item.name);
    object->setProperty ("path", entry.path);
    // The path, this digest and the byte count describe the installed file, while "sourceSHA256"
    // keeps the digest carried by the item itself, so the two may differ.
    object->setProperty ("sha256", entry.installedSha256);
    object->setProperty ("sourceSHA256", item.sha256);
    object->setProperty ("bytes", entry.installedBytes);
    object->setProperty ("bank", item.bank);
    object->setProperty ("category", item.category);
    object->setProperty ("author", item.author);
    object->setProperty ("comment", item.comment);
    object->setProperty ("rootNote", item.rootNote);
    // Other kinds get no "version" property at all, so a reader must accept its absence.
    if (item.isKind (ContentKind::skins))
        object->setProperty ("version", item.version);
    return juce::var (object);
}

juce::var ledgerObject (const FileLedgerEntry& entry)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("path", entry.path);
    object->setProperty ("bytes", entry.bytes);
    object->setProperty ("sha256", entry.sha256);
    return juce::var (object);
}

template <typename Entry, typename ToObject>
juce::var arrayOf (const std::vector<Entry>& entries, ToObject toObject)
{
    juce::Array<juce::var> values;
    for (const auto& entry : entries)
        values.add (toObject (entry));
    return values;
}
} // namespace

juce::String packageFolderName (const juce::String& id, const juce::String& packageVersion,
                                const juce::String& digest, const juce::String& selection)
{
    // Hashing the joined values gives a name of fixed length whatever characters the id holds. The
    // same four values lead to the same folder again, so changing the order or the separator would
    // make packages already installed impossible to find by name.
    return sha256HexOfText (id + ":" + packageVersion + ":" + digest + ":" + selection);
}

juce::String receiptItemPath (int position, int kind, const juce::String& sourceExtension)
{
    // Position 3 gives "items/3.quorvanepreset" for a preset and "items/3-skin" for a skin; any
    // other kind with the extension ".wav" gives "items/3.wav", so the extension must bring its
    // own dot.
    const auto ending = kind == int (ContentKind::presets) ? juce::String (".quorvanepreset")
                      : kind == int (ContentKind::skins)   ? juce::String ("-skin")
                                                           : sourceExtension;
    return "items/" + juce::String (position) + ending;
}

juce::var receiptObject (const InstallReceipt& receipt)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("format", kReceiptFormat);
    object->setProperty ("version", kReceiptVersion);
    object->setProperty ("id", receipt.id);
    object->setProperty ("name", receipt.name);
    object->setProperty ("packageVersion", receipt.packageVersion);
    object->setProperty ("digest", receipt.digest);
    object->setProperty ("selection", receipt.selection);
    object->setProperty ("items", arrayOf (receipt.items, itemObject));
    object->setProperty ("files", arrayOf (receipt.files, ledgerObject));
    return juce::var (object);
}

juce::String receiptText (const InstallReceipt& receipt)
{
    auto text = juce::JSON::toString (receiptObject (receipt), false, kMaxDecimalPlaces);
    // Measured in UTF-8 bytes rather than characters, since an accented letter such as "é" takes
    // two bytes; a text of exactly the limit is still accepted.
    if (std::int64_t (text.getNumBytesAsUTF8()) > kMaxReceiptBytes)
        throw std::runtime_error (contentText::kReceiptTooLarge);
    return text;
}
} // namespace tarvelo::state
