#include "Panovex/ChartView/CommentTooltip.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ChartUnits.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygon>

namespace kvx {
namespace {

int pixels(double units, double perUnit)
{
    return static_cast<int>(units * perUnit + 0.5);
}

QColor colorOf(unsigned bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

CCommentTooltip::CCommentTooltip()
    : CZTBaseTooltip(tkComment)
{}

CCommentTooltip::CCommentTooltip(const CCommentTooltip &other) = default;
CCommentTooltip &CCommentTooltip::operator=(const CCommentTooltip &other) = default;
CCommentTooltip::~CCommentTooltip() = default;

QSize CCommentTooltip::BalloonSize(double textWidth, double textHeight, double perUnitX,
                                   double perUnitY, int margin)
{
    return QSize(pixels(textWidth, perUnitX) + kPointerWidth + 2 * margin,
                 pixels(textHeight, perUnitY) + 2 * margin);
}

bool CCommentTooltip::InitTooltip(QWidget *owner)
{
    if (!CZTBaseTooltip::InitTooltip(owner))
        return false;
    CZTComment *comment = GetBoxComment();
    CDrawing *drawing = comment ? comment->GetXFreeObject() : nullptr;
    if (!drawing)
        return false;
    XVariant value;
    m_text = drawing->GetRichText(value, nullptr) && value.GetKind() == xvText ? value.GetText()
                                                                               : QString();
    CTextStyle style(CTextStyle::mWordWrap | CTextStyle::mAlignment);
    drawing->GetTextStyle(style);
    m_wordWrap = style.m_wordWrap > 0;
    const zt::platform::Size resolution = CChartUnits::GetDCResolution();
    const CDRect text = comment->GetTextRect();
    m_textMargin = pixels(CZTFreeObj::GetTextMargin(), resolution.cx);
    m_size = BalloonSize(text.Width(), text.Height(), resolution.cx, resolution.cy, m_textMargin);
    const int vertical = style.m_alignment & CTextStyle::alignVertMask;
    m_verticalOffset = vertical == CTextStyle::alignMiddle || vertical == CTextStyle::alignBottom
                           ? pixels(comment->GetVertOffset(), resolution.cy)
                           : 0;
    return true;
}

void CCommentTooltip::getSizeForRendering(QSize &size, const QSize *)
{
    size = m_size;
}

void CCommentTooltip::renderToolTip(QPainter *painter, const QRect &rect)
{
    CZTBaseTooltip::renderToolTip(painter, rect);
    if (!painter)
        return;
    painter->save();
    const QRect body = rect.adjusted(kPointerWidth, 0, 0, 0);
    painter->fillRect(body.translated(2, 2), Qt::black);
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(colorOf(kBodyColor));
    painter->drawRect(body.adjusted(0, 0, -1, -1));
    painter->drawLine(QPoint(rect.left() + kPointerWidth, rect.top()),
                      QPoint(rect.left(), rect.top() + kPointerWidth));
    painter->setBrush(Qt::black);
    const QPolygon pointer({QPoint(rect.left(), rect.top() + 7),
                            QPoint(rect.left(), rect.top() + 10),
                            QPoint(rect.left() + 3, rect.top() + 10)});
    painter->drawPolygon(pointer);
    painter->restore();
    const QRect text = body.adjusted(m_textMargin, m_textMargin + m_verticalOffset, -m_textMargin,
                                     -m_textMargin);
    if (text.isEmpty() || m_text.isEmpty())
        return;
    if (!m_text.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        // A text that does not read as rich text is drawn as it is.
        painter->save();
        painter->setPen(Qt::black);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | (m_wordWrap ? Qt::TextWordWrap : 0),
                          m_text);
        painter->restore();
        return;
    }
    zt::gfx::QtCanvas canvas(*painter);
    zt::gfx::GdiDc dc(canvas);
    CRichHelper::DrawRTFText(&dc, m_wordWrap, m_text,
                             {text.left(), text.top(), text.right() + 1, text.bottom() + 1});
}

} // namespace kvx
