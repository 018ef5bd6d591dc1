#pragma once
// CExtGridCellRichEdit: the Comment cell of a comments grid row. Its text is the comment's
// plain text (what the grid copies, sorts and prints as text); the comment's rich text (RTF)
// lies beside it and is what the cell paints and what its in-place editor opens with. A
// left double-click opens the grid's editor on the cell's comment. Storing an edited text
// hands it to the panel's ModifyComment and takes the comment's plain text afterwards.
//
// A comment whose rich text does not read as RTF is painted as its plain text.

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QRect>
#include <QtCore/QString>

class QPainter;

namespace kvx {

class CCommentControlNew;
class CDrawing;
class CTextStyle;
class XObj;

class CExtGridCellRichEdit
{
public:
    CExtGridCellRichEdit() = default;

    /// Takes the row, the grid and the comment drawing: the RTF from the drawing's rich text
    /// with no sub-chart, the text from its plain text.
    void Init(long row, CCommentControlNew *grid, XObj *drawing);

    XObj *Drawing() const { return m_drawing.Get(); }
    CDrawing *CommentDrawing() const;
    long Row() const { return m_row; }
    void SetRow(long row) { m_row = row; }
    const QString &Rtf() const { return m_rtf; }
    const QString &Text() const { return m_text; }

    /// Whether the RTF reads as rich text (else the plain text is painted).
    bool HasReadableRtf() const;
    /// The comment's text style, every member asked for; false without a drawing.
    bool GetTextStyle(CTextStyle &style) const;

    /// Paints the comment's rich text inside `rect` shrunk by 1 on each side, word-wrapped.
    void Paint(QPainter &painter, const QRect &rect) const;
    /// The pixel height the rich text asks for at `width`; 0 when it does not measure.
    int MeasureHeight(int width) const;

    /// A left double-click opens the grid's editor on the comment: true (handled). Any
    /// other click is left to the grid (false).
    bool OnClick(Qt::MouseButton button, int repeatCount);

    /// Keeps `rtf`, hands it to the panel's ModifyComment with a new default text style and
    /// then takes the drawing's plain text and fits the row's height. False when the panel
    /// did not store it.
    bool StoreCommentText(const QString &rtf);

    /// Reads the drawing's texts again.
    void Reload();

private:
    XPtr<XObj> m_drawing;
    CCommentControlNew *m_grid = nullptr;
    QString m_rtf;
    QString m_text;
    long m_row = -1;
};

} // namespace kvx
