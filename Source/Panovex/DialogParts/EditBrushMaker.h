#pragma once
// CEditBrushMaker: the brush an edit paints its background with so that it continues what
// its parent shows behind it (a themed panel's gradient, say): the parent's own background,
// without its children, rendered into a picture of the edit's size that lines up with the
// edit's client area. The brush is made again after the edit moves or resizes.

#include <QtGui/QBrush>
#include <QtGui/QPixmap>

class QWidget;

namespace kvx::nmZTUI::Edit {

class CEditBrushMaker
{
public:
    CEditBrushMaker() = default;
    virtual ~CEditBrushMaker();
    CEditBrushMaker(const CEditBrushMaker &) = delete;
    CEditBrushMaker &operator=(const CEditBrushMaker &) = delete;

    /// Makes the brush again for `edit` where it stands now; without an edit, or for an edit
    /// of no size, the previous brush stays.
    void ReinitBrush(const QWidget *edit);
    /// The brush; a brush of no style before the first ReinitBrush that made one.
    const QBrush &GetHBRUSH() const { return m_brush; }
    /// The picture behind the brush (null before the first).
    const QPixmap &Picture() const { return m_picture; }

private:
    void Clear();

    QBrush m_brush;
    QPixmap m_picture;
};

} // namespace kvx::nmZTUI::Edit
