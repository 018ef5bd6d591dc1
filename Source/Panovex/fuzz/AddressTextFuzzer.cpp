// Feeds arbitrary bytes, read as UTF-8, to the address field as plain text pasted from another
// program, and to the splitting of typed text. Checks what the mail dialogs rely on: every
// address is non-empty, has no space at either end and holds no separator (";", "," or a
// character that ends a line: an address never ends a mail header early) and no object
// placeholder; the field's addresses are the text's pieces in order (where the text holds no
// character that the field itself turns into a paragraph break); and splitting the addresses
// joined again by "; " gives them back.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Mail/AddressEditCtrl.h"
#include "Panovex/tests/MailTestBits.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <cstdint>

namespace {

void addressTextApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "AddressTextFuzzer";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
}

bool addressTextSound(const QString &address)
{
    if (address.isEmpty() || address.front() == u' ' || address.back() == u' ')
        return false;
    for (QChar character : address)
        if (kvx::MailAddress::IsAddressSeparator(character) || character == QChar(0xFFFC))
            return false;
    return true;
}

/// Whether the field's document makes a paragraph break of a character the splitting keeps
/// (the frame marks), or holds the text otherwise than it was given.
bool addressTextChangedByTheField(const QString &text)
{
    for (QChar character : text)
        if (character == QChar(0xFDD0) || character == QChar(0xFDD1) || character == QChar(0xFFFC))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    addressTextApplication();
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    QStringList pieces;
    ZT_FUZZ_REQUIRE(kvx::MailAddress::SplitAddressText(&text, &pieces));
    for (const QString &piece : pieces)
        ZT_FUZZ_REQUIRE(addressTextSound(piece));
    const QString joined = pieces.join(QStringLiteral("; "));
    QStringList again;
    ZT_FUZZ_REQUIRE(kvx::MailAddress::SplitAddressText(&joined, &again));
    ZT_FUZZ_REQUIRE(again == pieces);

    kvx::test::mail::CTestAddrCreator creator;
    kvx::MailAddress::CAddressEditCtrl field(nullptr, &creator);
    auto *mime = new QMimeData;
    mime->setText(text);
    QApplication::clipboard()->setMimeData(mime);
    field.paste();
    kvx::MailAddress::AddrBitList bits;
    ZT_FUZZ_REQUIRE(field.CollectAddresses(&bits));
    QStringList addresses;
    for (const kvx::MailAddress::IAddrBit *bit : bits) {
        ZT_FUZZ_REQUIRE(bit->IsPlain());
        QString address;
        ZT_FUZZ_REQUIRE(bit->GetAddressString(address));
        ZT_FUZZ_REQUIRE(addressTextSound(address));
        addresses.append(address);
    }
    kvx::MailAddress::DeleteAddrBits(bits);
    if (!addressTextChangedByTheField(text))
        ZT_FUZZ_REQUIRE(addresses == pieces);
    return 0;
}
