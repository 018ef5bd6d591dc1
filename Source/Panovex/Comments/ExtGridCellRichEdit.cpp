#include "Panovex/Comments/ExtGridCellRichEdit.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Comments/CommentControlNew.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/RichText/RichHelper.h"

#include <QtGui/QPainter>

namespace kvx {
namespace {

QString drawingText(CDrawing *drawing, bool rich)
{
    XVariant value;
    if (!drawing)
        return {};
    const bool read = rich ? drawing->GetRichText(value, nullptr)
                           : drawing->GetPlainText(value, nullptr);
    return read && value.GetKind() == xvText ? value.GetText() : QString();
}

} // namespace

void CExtGridCellRichEdit::Init(long row, CCommentControlNew *grid, XObj *drawing)
{
    m_row = row;
    m_grid = grid;
    m_drawing = XPtr<XObj>(drawing);
    Reload();
}

CDrawing *CExtGridCellRichEdit::CommentDrawing() const
{
    return m_drawing ? CDrawing::Of(m_drawing.Get()) : nullptr;
}

void CExtGridCellRichEdit::Reload()
{
    CDrawing *drawing = CommentDrawing();
    m_rtf = drawingText(drawing, true);
    m_text = drawingText(drawing, false);
}

bool CExtGridCellRichEdit::HasReadableRtf() const
{
    return m_rtf.trimmed().startsWith(QLatin1String("{\\rtf"));
}

bool CExtGridCellRichEdit::GetTextStyle(CTextStyle &style) const
{
    CDrawing *drawing = CommentDrawing();
    return drawing && drawing->GetTextStyle(style);
}

void CExtGridCellRichEdit::Paint(QPainter &painter, const QRect &rect) const
{
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    if (inner.isEmpty())
        return;
    painter.save();
    painter.setClipRect(inner);
    if (HasReadableRtf()) {
        zt::gfx::QtCanvas canvas(painter);
        zt::gfx::GdiDc dc(canvas);
        CRichHelper::DrawRTFText(&dc, true, m_rtf,
                                 {inner.left(), inner.top(), inner.right() + 1,
                                  inner.bottom() + 1});
    } else {
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
    }
    painter.restore();
}

int CExtGridCellRichEdit::MeasureHeight(int width) const
{
    if (!HasReadableRtf() || width <= 0)
        return 0;
    CTextStyle style(CTextStyle::AllMembers);
    GetTextStyle(style);
    style.m_members |= CTextStyle::mWordWrap;
    style.m_wordWrap = 1;
    zt::platform::Size size;
    if (!CRichHelper::GetRTFSize(style, m_rtf, {width, 0x7FFF}, size))
        return 0;
    return size.cy;
}

bool CExtGridCellRichEdit::OnClick(Qt::MouseButton button, int repeatCount)
{
    if (button != Qt::LeftButton || repeatCount != 2 || !m_grid || !m_drawing)
        return false;
    m_grid->OpenCommentEditor(m_drawing.Get());
    return true;
}

bool CExtGridCellRichEdit::StoreCommentText(const QString &rtf)
{
    XPropAuto<CTextStyleProp> style(0);
    m_rtf = rtf;
    const bool stored = m_grid && m_grid->ModifyComment(m_drawing.Get(), rtf, &style);
    Reload();
    if (m_grid)
        m_grid->OnCommentStored(m_row);
    return stored;
}

} // namespace kvx
