#include "ZentrelClient/Clipboard/ZTSrvrItem.h"

#include "Common/Emf/EmfPlayer.h"
#include "Platform/Archive/Archive.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Tessarin/Outputs/EnhMetaFileHandle.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/ZTOleDropSource.h"
#include "ZentrelClient/Model/ZTEditChart.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

namespace kvx {

namespace {

/// Hundredths of a millimetre in an inch, and the picture's dots per inch.
constexpr double kHimetricPerInch = 2540.0;
constexpr double kPictureDpi = 96.0;

} // namespace

CZTSrvrItem::CZTSrvrItem(CScratchDocument *document, bool drag, bool freeObjects, bool boxes,
                         const QString &format, const CZTBoxList *boxList, bool includeAll)
    : m_pDocument(document)
    , m_spec(drag, freeObjects, boxes, format)
    , m_includeAll(includeAll)
{
    BuildTrace(boxList);
}

CZTSrvrItem::~CZTSrvrItem() = default;

CTessarin *CZTSrvrItem::Chart() const
{
    return m_pDocument ? m_pDocument->EditChart() : nullptr;
}

void CZTSrvrItem::BuildTrace(const CZTBoxList *boxList)
{
    m_spec.DeleteTrace();
    if (!m_pDocument || !m_spec.IsDrag())
        return;
    CTessarin *chart = Chart();
    if (!chart)
        return;
    if (m_spec.HasBoxes() && boxList) {
        m_spec.SetTrace(std::make_unique<CSelTrace>(*boxList, m_includeAll));
    } else if (m_spec.HasFreeObjects()) {
        CZTFreeObjList &objects = chart->Items().GetFreeObjList();
        m_spec.SetTrace(std::make_unique<CSelTrace>(
            objects.IsEmpty() ? chart->GetFreeMPObjList() : objects));
    }
}

QSize CZTSrvrItem::ClampHimetric(QSize size)
{
    if (size.width() > kMaxHimetric) {
        const double scale = size.width() / double(kMaxHimetric);
        size = QSize(kMaxHimetric, int(size.height() / scale));
    }
    return size;
}

QSize CZTSrvrItem::ClampedHimetricSize(CTessarin *chart)
{
    if (!chart)
        return {0, 0};
    const zt::platform::Size size = chart->Geometry().GetHiMetricSize();
    return ClampHimetric(QSize(size.cx, size.cy));
}

QImage CZTSrvrItem::RenderPicture(CTessarin *chart)
{
    const QSize himetric = ClampedHimetricSize(chart);
    const int width = int(himetric.width() * kPictureDpi / kHimetricPerInch);
    const int height = int(himetric.height() * kPictureDpi / kHimetricPerInch);
    if (width <= 0 || height <= 0)
        return {};
    const CEnhMetaFileHandle metafile =
        chart->RenderToMetaFile(chart->IsChartBkgr(), EEmfType::EmfOnly, false, false);
    if (metafile.IsNull())
        return {};
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!zt::emf::EmfPlayer::play(metafile.Bytes(), painter, QRectF(0, 0, width, height)).ok())
        return {};
    painter.end();
    return picture;
}

bool CZTSrvrItem::AddOwnFormats(QMimeData &data)
{
    if (!m_pDocument || m_spec.Format().isEmpty())
        return false;
    QByteArray chart;
    {
        QBuffer buffer(&chart);
        buffer.open(QIODevice::WriteOnly);
        zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Store);
        m_spec.Serialize(archive);
        m_pDocument->SetServerSerializeProcess(true);
        try {
            m_pDocument->Serialize(archive);
        } catch (...) {
            m_pDocument->SetServerSerializeProcess(false);
            throw;
        }
        m_pDocument->SetServerSerializeProcess(false);
    }
    data.setData(m_spec.Format(), chart);
    if (m_spec.IsDrag() && m_spec.Trace() && !CZentrelDocBase::m_cfSel.isEmpty())
        data.setData(CZentrelDocBase::m_cfSel, m_spec.Trace()->ToBytes());
    return true;
}

bool CZTSrvrItem::AddPicture(QMimeData &data)
{
    const QImage picture = RenderPicture(Chart());
    if (picture.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return false;
    data.setData(QString::fromLatin1(CopyUtils::kPngMime), png);
    return true;
}

void CZTSrvrItem::AddText(QMimeData &data)
{
    CTessarin *chart = Chart();
    if (!chart)
        return;
    CZTBoxList boxes;
    chart->GetBoxList(&boxes, 0);
    QStringList texts;
    for (CZTBox *box : boxes) {
        QString content;
        if (box && CopyUtils::GetContent(box, content))
            texts.append(content);
    }
    if (!texts.isEmpty())
        CopyUtils::CopyText(&data, texts.join(QStringLiteral("\r\n\r\n")), false);
}

std::unique_ptr<QMimeData> CZTSrvrItem::FillData()
{
    auto data = std::make_unique<QMimeData>();
    try {
        if (!AddOwnFormats(*data) || !AddPicture(*data))
            return nullptr;
        AddText(*data);
        if (m_spec.HasFreeObjects() && !m_spec.HasBoxes() && !m_spec.IsDrag())
            m_pDocument->CopyFreeObjectValue(data.get());
    } catch (const zt::platform::ArchiveException &) {
        return nullptr;
    }
    return data;
}

bool CZTSrvrItem::CopyToClipboard()
{
    std::unique_ptr<QMimeData> data = FillData();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!data || !clipboard)
        return false;
    clipboard->setMimeData(data.release());
    return true;
}

Qt::DropAction CZTSrvrItem::DoDragDrop(QWidget *source, Qt::DropActions allowed)
{
    std::unique_ptr<QMimeData> data = FillData();
    if (!data)
        return Qt::IgnoreAction;
    CZTOleDropSource dropSource;
    return dropSource.Run(source, std::move(data), allowed, Qt::MoveAction);
}

} // namespace kvx
