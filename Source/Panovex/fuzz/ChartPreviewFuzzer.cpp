// Feeds arbitrary bytes, as a chart file and as a template file, to the chart preview's read
// (the file information with its stored preview, the opening of a chart that stores none, the
// preview bitmap): never a crash, and a picture that comes back is one the preview control
// shows (at most 177 pixels each way).

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/FileDialogs/ChartPreview.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>

namespace {

QTemporaryDir &chartPreviewFuzzFolder()
{
    static QTemporaryDir folder;
    return folder;
}

void chartPreviewFuzzRead(const QByteArray &bytes, const QString &name)
{
    const QString path = QDir(chartPreviewFuzzFolder().path()).filePath(name);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(bytes);
    }
    const QImage picture =
        kvx::CChartPreview::ReadPreview(nullptr, path, std::make_shared<kvx::CPreviewToken>());
    ZT_FUZZ_REQUIRE(picture.isNull() || (picture.width() <= 177 && picture.height() <= 177));
    // A read asked to stop before it starts reads nothing.
    auto stopped = std::make_shared<kvx::CPreviewToken>();
    stopped->Cancel();
    ZT_FUZZ_REQUIRE(kvx::CChartPreview::ReadPreview(nullptr, path, stopped).isNull());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    chartPreviewFuzzRead(bytes, QStringLiteral("preview.ztx"));
    chartPreviewFuzzRead(bytes, QStringLiteral("preview.ztxt"));
    return 0;
}
