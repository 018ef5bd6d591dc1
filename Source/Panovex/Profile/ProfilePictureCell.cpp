#include "Panovex/Profile/ProfilePictureCell.h"

#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ZtImage.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace kvx {

CProfilePictureCell::CProfilePictureCell(CZTGridWnd &grid)
    : CGridCellDelegate(grid)
{}

bool CProfilePictureCell::Setup(XChProfileItem *item, XChPosition *position,
                                kvxpu::IPUPicture *picture, double dpiX, double dpiY,
                                SRecord &out)
{
    zt::IZtImage *image = picture ? picture->GetImage() : nullptr;
    if (!item || !position || !image)
        return false;
    out.picture = picture;
    out.style = std::make_shared<CZtImageStyle>(CZtImageStyle::AllMembers);
    out.shadow = std::make_shared<CShadowStyle>(CShadowStyle::AllMembers);
    item->GetImageStyle(false, *out.style, position);
    item->GetPictureShadow(false, *out.shadow, position);
    CDSize outer;
    CDSize inner;
    CDPoint offset;
    CZTBoxStyle::GetPictureSizes(image, *out.style, out.shadow.get(), outer, inner, offset);
    out.outer = QSizeF(outer.cx * dpiX, outer.cy * dpiY);
    out.inner = QSizeF(inner.cx * dpiX, inner.cy * dpiY);
    out.offset = QPointF(offset.x * dpiX, offset.y * dpiY);
    return true;
}

void CProfilePictureCell::SetRecord(int row, SRecord record)
{
    m_records[row] = std::move(record);
}

const CProfilePictureCell::SRecord *CProfilePictureCell::RecordOf(int row) const
{
    const auto found = m_records.find(row);
    return found == m_records.end() ? nullptr : &found->second;
}

QRectF CProfilePictureCell::PictureRect(int row, const QRect &cell) const
{
    const SRecord *record = RecordOf(row);
    if (!record)
        return {};
    // Across by the look's alignment (left, right, else the middle); down in the middle.
    const double room = cell.width() - record->outer.width();
    const int align = record->style->m_alignment & alignHorzMask;
    double across = align == 0 ? 0.0 : align == alignRight ? room : room / 2;
    double down = (cell.height() - record->outer.height()) / 2;
    across = std::max(0.0, across);
    down = std::max(0.0, down);
    QRectF rect(cell.left() + across + record->offset.x(), cell.top() + down + record->offset.y(),
                record->inner.width(), record->inner.height());
    return rect.adjusted(1, 1, -1, -1);
}

void CProfilePictureCell::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const SRecord *record = RecordOf(index.row());
    if (!record || record->column != index.column()) {
        CGridCellDelegate::paint(painter, option, index);
        return;
    }
    // The cell's background and selection as every cell has them, without the thumbnail.
    QStyleOptionViewItem plain(option);
    initStyleOption(&plain, index);
    plain.icon = QIcon();
    plain.features &= ~QStyleOptionViewItem::HasDecoration;
    plain.text.clear();
    QStyle *style = plain.widget ? plain.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
    Draw(*painter, index.row(), option.rect);
}

void CProfilePictureCell::Draw(QPainter &painter, int row, const QRect &cell) const
{
    const SRecord *record = RecordOf(row);
    const QRectF rect = PictureRect(row, cell);
    if (!record || rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.save();
    painter.setClipRect(cell, Qt::IntersectClip);
    {
        zt::gfx::QtCanvas canvas(painter);
        canvas.setPageUnit(zt::gfx::PageUnit::Pixel);
        zt::gfx::GdiDc dc(canvas);
        CZTBoxStyle::DrawPicture(dc, CDRect(rect.left(), rect.top(), rect.right(), rect.bottom()),
                                 record->picture->GetImage(), *record->style,
                                 record->shadow.get(), nullptr);
    }
    painter.restore();
}

QSize CProfilePictureCell::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const SRecord *record = RecordOf(index.row());
    if (!record || record->column != index.column())
        return CGridCellDelegate::sizeHint(option, index);
    return {int(record->outer.width() + 0.5), int(record->outer.height() + 0.5)};
}

} // namespace kvx
