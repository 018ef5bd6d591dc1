// Feeds arbitrary bytes to the archive: once as a regional-settings snapshot, once as a run of
// texts until the bytes end. Checks what callers rely on: a load gives values or the archive's
// end-of-file exception, never a read past the bytes; a snapshot or a text that loads is
// stored again and loads back the same, and a text stored reads in the UTF-16 form's bytes.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Utilities/RegSettings.h"
#include "Platform/Archive/Archive.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

namespace {

using zt::platform::Archive;
using zt::platform::ArchiveException;

/// Stores `text` and loads it back.
QString archiveTextRoundTrip(const QString &text)
{
    QByteArray stored;
    {
        QBuffer out(&stored);
        out.open(QIODevice::WriteOnly);
        Archive archive(out, Archive::Mode::Store);
        archive << text;
    }
    ZT_FUZZ_REQUIRE(stored.size() >= 3 + 2 * text.size());
    QBuffer in(&stored);
    in.open(QIODevice::ReadOnly);
    Archive archive(in, Archive::Mode::Load);
    QString back;
    archive >> back;
    ZT_FUZZ_REQUIRE(in.atEnd());
    return back;
}

void loadArchiveSnapshot(const QByteArray &bytes)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    Archive archive(in, Archive::Mode::Load);
    kvx::CRegSettings loaded;
    try {
        loaded.Serialize(archive);
    } catch (const ArchiveException &e) {
        ZT_FUZZ_REQUIRE(e.cause() == ArchiveException::EndOfFile);
        ZT_FUZZ_REQUIRE(in.pos() <= bytes.size());
        return;
    }
    ZT_FUZZ_REQUIRE(in.pos() <= bytes.size());

    QByteArray stored;
    {
        QBuffer out(&stored);
        out.open(QIODevice::WriteOnly);
        Archive storing(out, Archive::Mode::Store);
        loaded.Serialize(storing);
    }
    QBuffer again(&stored);
    again.open(QIODevice::ReadOnly);
    Archive reading(again, Archive::Mode::Load);
    kvx::CRegSettings back;
    back.Serialize(reading);
    ZT_FUZZ_REQUIRE(back == loaded);
    ZT_FUZZ_REQUIRE(again.atEnd());
}

void loadArchiveTexts(const QByteArray &bytes)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    Archive archive(in, Archive::Mode::Load);
    for (;;) {
        const qint64 before = in.pos();
        QString text;
        try {
            archive >> text;
        } catch (const ArchiveException &e) {
            ZT_FUZZ_REQUIRE(e.cause() == ArchiveException::EndOfFile);
            ZT_FUZZ_REQUIRE(in.pos() <= bytes.size());
            return;
        }
        ZT_FUZZ_REQUIRE(in.pos() > before && in.pos() <= bytes.size());
        ZT_FUZZ_REQUIRE(archiveTextRoundTrip(text) == text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    loadArchiveSnapshot(bytes);
    loadArchiveTexts(bytes);
    return 0;
}
