// Feeds arbitrary bytes to the metafile reader and the player. Checks what callers rely on:
// the reader answers a status whose offset lies within the input; the records it keeps hold
// no more bytes than the input (no read past a record, no allocation beyond the input);
// playing onto a small image answers a status, whatever the records hold (object indices,
// save depths and values are checked, never trusted); and for accepted input, the records
// of the types our writer writes, written again, read back as the same records under the
// same bounds and frame, and writing those again gives the same bytes; turned into the old
// format, it gives a file the old-format reader accepts (or nothing, for bounds of no pixel).

#include "Common/Emf/EmfPlayer.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfToWmf.h"
#include "Common/Emf/EmfWriter.h"
#include "Common/Emf/WmfReader.h"
#include "Common/FuzzSupport/FuzzCheck.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdlib>

namespace {

void fuzzEnsureApplication()
{
    // Text playback needs the font database of a GUI application.
    static int argc = 1;
    static char name[] = "EmfReaderFuzzer";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

QByteArray fuzzRewrite(const zt::emf::EmfReadResult &read, std::vector<zt::emf::EmfRecord> &kept)
{
    using namespace zt::emf;
    EmfWriter writer;
    kept.clear();
    for (const EmfRecord &r : read.records) {
        if (r.iType == EMR_EOF || !isWritableRecordType(r.iType))
            continue;
        ZT_FUZZ_REQUIRE(writer.appendRecord(r));
        kept.push_back(r);
    }
    writer.setBounds(read.header.rclBounds);
    writer.setFrame(read.header.rclFrame);
    return writer.finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zt::emf;
    fuzzEnsureApplication();
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const EmfReadResult read = EmfReader::read(input);
    ZT_FUZZ_REQUIRE(read.offset >= 0 && read.offset <= input.size());
    qsizetype held = 0;
    for (const EmfRecord &r : read.records)
        held += 8 + r.data.size();
    ZT_FUZZ_REQUIRE(held <= input.size());
    // Reserved from the input size, grown by doubling at most.
    ZT_FUZZ_REQUIRE(read.records.capacity() <= size_t(input.size()) / 4 + 1);

    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const EmfPlayResult played = EmfPlayer::play(read, painter, QRectF(0, 0, 32, 32));
        ZT_FUZZ_REQUIRE(read.ok() || played.status == read.status);
        ZT_FUZZ_REQUIRE(played.record < int(read.records.size()));
    }
    if (!read.ok())
        return 0;

    const QByteArray oldFormat = EmfToWmf::convert(read);
    ZT_FUZZ_REQUIRE(oldFormat.isEmpty() || WmfReader::read(oldFormat).ok());

    std::vector<EmfRecord> kept;
    const QByteArray written = fuzzRewrite(read, kept);
    const EmfReadResult again = EmfReader::read(written);
    ZT_FUZZ_REQUIRE(again.ok());
    ZT_FUZZ_REQUIRE(again.records.size() == kept.size() + 1);
    ZT_FUZZ_REQUIRE(std::equal(kept.begin(), kept.end(), again.records.begin()));
    ZT_FUZZ_REQUIRE(again.header.rclBounds == read.header.rclBounds);
    ZT_FUZZ_REQUIRE(again.header.rclFrame == read.header.rclFrame);
    std::vector<EmfRecord> keptAgain;
    ZT_FUZZ_REQUIRE(fuzzRewrite(again, keptAgain) == written);
    return 0;
}
