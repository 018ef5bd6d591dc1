#pragma once
// CProfilePictureCell: paints the value of a profile's picture rows as the box's picture in
// the item's picture look for that box: its size, frame, background and shadow, placed left,
// right or in the middle by the look's alignment. The look and the sizes are read once per
// row when the grid is filled; painting uses them as they are. Every other cell of the row (its
// caption, a row without a record) is the grid's own cell, with its word wrap, colours and
// end-of-edit notice.

#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Panovex/Grid/GridCellDelegate.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QPointF>
#include <QtCore/QSizeF>

#include <map>
#include <memory>

namespace kvxpu {
class IPUPicture;
}

namespace kvx {

class XChPosition;
class XChProfileItem;

class CProfilePictureCell : public CGridCellDelegate
{
public:
    /// A picture row's picture and its look, in pixels.
    struct SRecord
    {
        XPtr<kvxpu::IPUPicture> picture;
        int column = 1; ///< the cell of the row that shows it (0 for a row one cell across)
        std::shared_ptr<CZtImageStyle> style;
        std::shared_ptr<CShadowStyle> shadow;
        QSizeF outer;  ///< the picture with its frame and shadow
        QSizeF inner;  ///< the picture with its frame
        QPointF offset; ///< where the framed picture starts inside the outer size
    };

    /// A cell delegate of `grid` (its child).
    explicit CProfilePictureCell(CZTGridWnd &grid);

    /// The record of `item`'s picture `picture` for the box `position` at `dpiX` by `dpiY`
    /// dots per inch; false when there is no picture or it has no image.
    static bool Setup(XChProfileItem *item, XChPosition *position, kvxpu::IPUPicture *picture,
                      double dpiX, double dpiY, SRecord &out);

    /// The picture row `row` of the grid paints `record`.
    void SetRecord(int row, SRecord record);
    /// No row paints a picture any more.
    void Clear() { m_records.clear(); }
    const SRecord *RecordOf(int row) const;
    /// The rectangle the framed picture of `row` takes in `cell` (empty without a record).
    QRectF PictureRect(int row, const QRect &cell) const;

    /// Draws the picture of `row` in `cell` (nothing without a record).
    void Draw(QPainter &painter, int row, const QRect &cell) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::map<int, SRecord> m_records;
};

} // namespace kvx
