#pragma once
// ICellControl: a control that fills one cell of a composite profile (a member's grid or the
// tab row): it draws the cell's border and title band and moves its window inside them, it
// says the size it wants, and it carries the border look (a box style) and the title's text
// look the composite gives every cell. Styles are not owned; null: no border, no title.

class QPainter;
class QRect;

namespace kvx {

class CBoxStyle;
class CTextStyle;
class IProfileControl;

class ICellControl
{
public:
    virtual ~ICellControl() = default;
    /// Draws the border and the title band within `cell` (the composite's coordinates); the
    /// composite places the control's window at GridRect inside the border.
    virtual void DrawCell(QPainter &painter, const QRect &cell) = 0;
    virtual int GetCellHeight() const = 0;
    virtual int GetCellWidth() const = 0;
    virtual IProfileControl *GetProfileControl() = 0;
    virtual void SetBorderStyle(const CBoxStyle *style) = 0;
    virtual const CBoxStyle *GetBorderStyle() const = 0;
    virtual void SetTitleTextStyle(const CTextStyle *style) = 0;
    virtual const CTextStyle *GetTitleTextStyle() const = 0;
};

} // namespace kvx
