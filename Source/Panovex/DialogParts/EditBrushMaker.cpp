#include "Panovex/DialogParts/EditBrushMaker.h"

#include <QtWidgets/QWidget>

namespace kvx::nmZTUI::Edit {

CEditBrushMaker::~CEditBrushMaker()
{
    Clear();
}

void CEditBrushMaker::Clear()
{
    m_brush = QBrush();
    m_picture = QPixmap();
}

void CEditBrushMaker::ReinitBrush(const QWidget *edit)
{
    if (!edit || edit->width() <= 0 || edit->height() <= 0)
        return;
    QPixmap picture(edit->size());
    picture.fill(edit->palette().color(QPalette::Window));
    if (QWidget *parent = edit->parentWidget()) {
        // The parent's own background where the edit covers it, the edit's client (0, 0) on
        // the parent's point under it; children (the edit among them) are left out.
        const QRect under(edit->mapTo(parent, QPoint(0, 0)), edit->size());
        parent->render(&picture, QPoint(), QRegion(under), QWidget::DrawWindowBackground);
    }
    Clear();
    m_picture = picture;
    m_brush = QBrush(m_picture);
}

} // namespace kvx::nmZTUI::Edit
