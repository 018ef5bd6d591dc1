#include "Panovex/Profile/StandardProfileControl.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/ChartView/ProfileTooltip.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Drawing/TextDrawing.h"

#include <QtGui/QPainter>

namespace kvx {

namespace {

QString cellTitleOf(XChProfile *profile)
{
    auto *named = dynamic_cast<XObject *>(static_cast<XObj *>(profile));
    XVariant name;
    if (named)
        named->GetDisplayName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

} // namespace

QColor CStandardProfileControl::ColourOf(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

CStandardProfileControl::CStandardProfileControl(QWidget *parent)
    : CProfileCtl(parent)
{}

CStandardProfileControl::~CStandardProfileControl() = default;

void CStandardProfileControl::SetProfile(XChProfile *profile)
{
    CProfileCtl::SetProfile(profile);
    m_title = profile ? cellTitleOf(profile) : QString();
}

bool CStandardProfileControl::CanDoCommand(int command) const
{
    switch (command) {
    case pcCopy:
    case pcSendToSpreadsheet:
    case pcPrint:
    case pcPrintPreview:
        return false;
    default:
        return CProfileCtl::CanDoCommand(command);
    }
}

void CStandardProfileControl::SetBorderStyle(const CBoxStyle *style)
{
    m_border = style;
}

int CStandardProfileControl::borderWidth() const
{
    return m_border ? CProfileTooltip::BorderWidthPx(m_border->m_borderStyle) : 0;
}

int CStandardProfileControl::TitleHeight(int width) const
{
    if (!m_titleStyle || m_title.isEmpty())
        return 0;
    return CTextDrawing::GetRowHeight(width, m_title, *m_titleStyle);
}

int CStandardProfileControl::GetCellHeight() const
{
    return 2 * borderWidth() + ContentHeight() + TitleHeight(GetCellWidth()) + 11;
}

int CStandardProfileControl::GetCellWidth() const
{
    return 2 * borderWidth() + ContentWidth();
}

void CStandardProfileControl::DrawCell(QPainter &painter, const QRect &cell)
{
    const int width = borderWidth();
    const int half = (width + 1) / 2;
    QRect rect = cell.adjusted(half, half, -half, -half);
    if (m_border && width > 0) {
        zt::gfx::CanvasPath path;
        path.addRectangle({double(rect.left()), double(rect.top()), double(rect.width()),
                           double(rect.height())});
        zt::gfx::QtCanvas canvas(painter);
        CZTBoxStyle::DrawShapeBorder(canvas, *m_border, path);
    }
    rect.adjust(half, half, -half, -half);
    const int title = TitleHeight(rect.width());
    m_band = QRect();
    if (title > 0 && m_border && m_titleStyle) {
        // One pixel wider to the right, as the border leaves it.
        m_band = QRect(rect.left(), rect.top(), rect.width() + 1, title);
        const std::uint32_t fill = m_border->m_background.m_color;
        if (m_border->m_background.m_type != bkTransparent && fill != noColor)
            painter.fillRect(m_band, ColourOf(fill));
        zt::gfx::QtCanvas canvas(painter);
        zt::gfx::GdiDc dc(canvas);
        CTextDrawing::DrawTextGdiplus(&dc, nullptr, m_title,
                                      {m_band.left(), m_band.top(), m_band.right() + 1,
                                       m_band.bottom() + 1},
                                      *m_titleStyle, nullptr, false, -1, true, false);
    }
}

QRect CStandardProfileControl::GridRect(const QRect &cell) const
{
    const int half = (borderWidth() + 1) / 2;
    const QRect rect = cell.adjusted(2 * half, 2 * half, -2 * half, -2 * half);
    const QRect below(rect.left(), rect.top() + TitleHeight(rect.width()), rect.width(),
                      ContentHeight() + 10);
    return below.adjusted(kGridInset, kGridInset, -kGridInset, -kGridInset);
}

} // namespace kvx
