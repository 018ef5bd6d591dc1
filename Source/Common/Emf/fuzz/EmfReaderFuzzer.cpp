// Feeds arbitrary bytes to the metafile reader and the player. Checks what callers rely on:
// the reader answers a status whose offset lies within the input; the records it keeps hold
// no more bytes than the input (no read past a record, no allocation beyond the input);
// playing onto a small image answers a status, whatever the records hold (object indices,
// save depths and values are checked, never trusted); and for accepted input, the records
// of the types our writer writes, written again, read back as the same records under the
// same bounds and frame, and writing those again gives the same bytes; turned into the old
// format, it gives a file the old-format reader accepts (or nothing, for bounds of no pixel),
// the same file again under a largest size it fits, and nothing under one byte less.
// A seed our writer wrote of a drawing its maker chose (Common/FuzzSupport/SeedOrigin.h) is
// that rewrite itself: a record the reader drops on every read is missing from the rewrite.

#include "Common/Emf/EmfPlayer.h"
#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfToWmf.h"
#include "Common/Emf/EmfWriter.h"
#include "Common/Emf/WmfReader.h"
#include "Common/Emf/fuzz/EmfFuzzRewrite.h"
#include "Common/FuzzSupport/FuzzCheck.h"
#include "Common/FuzzSupport/SeedOrigin.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zt::emf;
    fuzzEnsureApplication();
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(data, size);
    const QByteArrayView input = origin.payload;
    const EmfReadResult read = EmfReader::read(input);
    ZT_FUZZ_REQUIRE(read.offset >= 0 && read.offset <= input.size());
    qsizetype held = 0;
    for (const EmfRecord &r : read.records)
        held += 8 + r.data.size();
    ZT_FUZZ_REQUIRE(held <= input.size());
    // Reserved from the input size, grown by doubling at most.
    ZT_FUZZ_REQUIRE(read.records.capacity() <= size_t(input.size()) / 4 + 1);
    if (origin.present && origin.intact) {
        std::vector<EmfRecord> rewritten;
        ZT_FUZZ_REQUIRE(fuzzRewrite(read, rewritten) == input); // the maker's drawing again
    }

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
    // A largest size the file fits gives the same file; one byte less gives nothing.
    if (!oldFormat.isEmpty()) {
        ZT_FUZZ_REQUIRE(EmfToWmf::convert(read, {}, oldFormat.size()) == oldFormat);
        ZT_FUZZ_REQUIRE(EmfToWmf::convert(read, {}, oldFormat.size() - 1).isEmpty());
    }

    std::vector<EmfRecord> kept;
    const QByteArray written = fuzzRewrite(read, kept);
    ZT_FUZZ_REQUIRE(!written.isEmpty());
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
