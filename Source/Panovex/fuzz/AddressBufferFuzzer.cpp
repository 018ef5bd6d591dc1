// Feeds arbitrary bytes to an address field's paste as its own address format, as another
// field (or another program) hands them over. Checks what the mail dialogs rely on: a buffer
// shorter than five bytes or of another version leaves the field empty, and otherwise the
// chart recipients the field then holds are exactly those of the buffer's complete records, in
// their order (a buffer with a cut or unreadable record gives nothing at all); the reading
// never passes the bytes (the sanitizers watch that).

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Mail/AddressEditCtrl.h"
#include "Panovex/tests/MailTestBits.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void addressBufferApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "AddressBufferFuzzer";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
}

struct AddressBufferRecord
{
    std::uint32_t kind = 0;
    std::int64_t id = 0;
    bool shown = false; ///< a title or an address to show
};

/// The records of the buffer's list as the creator's layout defines them; false when a record
/// is cut or unreadable.
bool addressBufferRecords(const std::uint8_t *data, std::size_t size,
                          std::vector<AddressBufferRecord> &records)
{
    std::size_t at = 4;
    auto word = [&](std::uint32_t &out) {
        if (size - at < 4)
            return false;
        std::memcpy(&out, data + at, 4);
        out = qFromLittleEndian(out);
        at += 4;
        return true;
    };
    while (size - at >= 4) {
        std::uint32_t tag = 0;
        word(tag);
        if (tag != kvx::test::mail::CTestAddrCreator::kRecordTag)
            return true;
        AddressBufferRecord record;
        if (!word(record.kind) || size - at < 8)
            return false;
        std::memcpy(&record.id, data + at, 8);
        record.id = qFromLittleEndian(record.id);
        at += 8;
        for (int text = 0; text < 2; ++text) {
            std::uint32_t length = 0;
            if (!word(length) || length > 0x10000 || (size - at) / 2 < length)
                return false;
            record.shown = record.shown || length > 0;
            at += std::size_t(length) * 2;
        }
        if (record.kind < 1 || record.kind > 4)
            return false;
        records.push_back(record);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    addressBufferApplication();
    kvx::test::mail::CTestAddrCreator creator;
    kvx::MailAddress::CAddressEditCtrl field(nullptr, &creator);
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(kvx::MailAddress::CAddressEditCtrl::kAddressMimeType),
                  QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    QApplication::clipboard()->setMimeData(mime);
    field.paste();

    kvx::MailAddress::AddrBitList bits;
    ZT_FUZZ_REQUIRE(field.CollectAddresses(&bits));
    std::vector<std::int64_t> shownIds;
    for (const kvx::MailAddress::IAddrBit *bit : bits) {
        if (bit->IsPlain())
            continue;
        const auto *own = dynamic_cast<const kvx::test::mail::CTestAddrBit *>(bit);
        ZT_FUZZ_REQUIRE(own != nullptr);
        shownIds.push_back(own->Id());
    }
    const bool hadEntries = !bits.empty();
    kvx::MailAddress::DeleteAddrBits(bits);

    if (size < 5 || data[0] != 1) {
        ZT_FUZZ_REQUIRE(!hadEntries);
        ZT_FUZZ_REQUIRE(creator.Reads() == 0);
        return 0;
    }
    std::vector<AddressBufferRecord> records;
    if (!addressBufferRecords(data, size, records)) {
        ZT_FUZZ_REQUIRE(!hadEntries);
        return 0;
    }
    std::vector<std::int64_t> expected;
    for (const AddressBufferRecord &record : records)
        if (record.kind != 1 && record.shown)
            expected.push_back(record.id);
    ZT_FUZZ_REQUIRE(shownIds == expected);
    return 0;
}
