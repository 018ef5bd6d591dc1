// Feeds arbitrary bytes to the reader of a clipboard chart (the chart format's header, then a
// whole scratch chart) as a paste reads it, and to the reader of a copied box's contents or
// format (a scratch chart alone). Invariants: any bytes read without harm, as a chart or as
// nothing; a header is read only from at least the bytes it takes; a chart read has its first
// chart's sub-chart; what a chart read writes back (the copy's own form) reads again as a chart
// with the same header; a box read has its top box, and what it writes back reads again as a
// box.

#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "ZentrelClient/Clipboard/BoxClipboard.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"
#include "ZentrelClient/Clipboard/ZTSrvrItem.h"

#include <QtCore/QMimeData>
#include <QtWidgets/QApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

/// The engine's host of the charts read: the program's application without its windows.
class CFuzzApp final : public kvx::CZentrelBaseApp
{
public:
    std::vector<kvx::IShellDocument *> GetDocuments() const override { return {}; }
};

/// The application the charts are read and laid out under; false when the process already
/// has one without the toolkit's fonts (another harness of the seeds' replay made a plain
/// one): nothing can be laid out then, and no input is read.
bool ensureApplication()
{
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ClipboardPayloadFuzzer";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives as long as the process
        new CFuzzApp;
        kvx::CScratchDocument registersFormats; // the documents name the clipboard's formats
    }
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

std::unique_ptr<QMimeData> chartData(const QByteArray &bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(kvx::CZentrelDocBase::m_cfChart, bytes);
    return data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 18)
        return 0;
    if (!ensureApplication())
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (std::unique_ptr<kvx::CScratchDocument> box = kvx::CBoxClipboard::ReadBox(bytes)) {
        if (!kvx::CBoxClipboard::TopPosition(box->GetXProject()))
            std::abort();
        const QByteArray written = kvx::CBoxClipboard::WriteBox(*box);
        if (!written.isEmpty() && !kvx::CBoxClipboard::ReadBox(written))
            std::abort();
    }
    const std::unique_ptr<QMimeData> offered = chartData(bytes);
    kvx::CSrvItemSpecInfo header;
    if (header.ReadFromDataObject(offered.get()) && bytes.size() < (header.IsDrag() ? 28 : 12))
        std::abort();
    kvx::CSrvItemSpecInfo spec;
    std::unique_ptr<kvx::CScratchDocument> read = kvx::CChartPaste::ReadChart(offered.get(), spec);
    if (!read)
        return 0;
    if (!kvx::CScratchDocument::TopSubChart(read->GetXProject()) || !read->EditChart())
        std::abort();
    kvx::CZTSrvrItem item(read.get(), false, spec.HasFreeObjects(), spec.HasBoxes());
    const std::unique_ptr<QMimeData> written = item.FillData();
    if (!written)
        return 0; // a chart that cannot be drawn offers nothing to copy
    kvx::CSrvItemSpecInfo again;
    std::unique_ptr<kvx::CScratchDocument> reread =
        kvx::CChartPaste::ReadChart(written.get(), again);
    if (!reread || again.HasBoxes() != spec.HasBoxes() ||
        again.HasFreeObjects() != spec.HasFreeObjects())
        std::abort();
    return 0;
}
