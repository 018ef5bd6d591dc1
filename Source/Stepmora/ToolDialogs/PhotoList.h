#pragma once
// PhotoManager::CPhotoList: the photo manager's view of the chart: one row per box (the tree of
// the chart down to the chosen level), one column per field definition of the project showing
// the box's value of the field (picture columns show only the picture names the generation
// writes into them), and in the first column an icon telling whether the row's photo was found,
// is still arriving or failed. CPhotoPreviewWnd beside it draws the selected row's photo.

#include "Smorvale/Model/XPtr.h"

#include <QtWidgets/QTreeWidget>

#include <vector>

namespace zt {
class IZtImage;
}

namespace kvx {

class XChPosition;
class XChart;

namespace PhotoManager {

class CPhotoList final : public QTreeWidget
{
public:
    /// Row icons: none, found, failed, (unused), arriving.
    enum EIcon : int { iconNone = -1, iconFound = 1, iconFailed = 2, iconArriving = 4 };

    explicit CPhotoList(QWidget *parent = nullptr);

    /// Rebuilds the rows for `chart` down to `level`, and the columns with `rebuildColumns`;
    /// the selection stays on the same box when it is still shown.
    void Fill(XChart *chart, int level, bool rebuildColumns);
    int Level() const { return m_level; }
    /// The column of a field definition; -1 when none.
    int ColumnOf(long fieldId) const;
    /// The rows in their visible order.
    std::vector<QTreeWidgetItem *> Rows() const;
    /// The box a row shows.
    static XChPosition *BoxOf(const QTreeWidgetItem *row);
    void SetRowIcon(QTreeWidgetItem *row, int icon);
    /// The icon a row shows (EIcon).
    static int RowIcon(const QTreeWidgetItem *row);
    /// The icon of an image by its state.
    static int IconOf(zt::IZtImage *image);

private:
    void AddRows(XChart *chart);
    int m_level = 0;
    XPtr<XChart> m_chart;
    std::vector<long> m_fieldIds;
    std::vector<XPtr<XChPosition>> m_boxes;
};

class CPhotoPreviewWnd final : public QWidget
{
public:
    explicit CPhotoPreviewWnd(QWidget *parent = nullptr);
    /// Shows `image` (none: nothing); a request for the image shown already does nothing.
    void SetImage(zt::IZtImage *image);
    zt::IZtImage *Image() const { return m_image; }
    int Repaints() const { return m_repaints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    zt::IZtImage *m_image = nullptr;
    int m_repaints = 0;
};

} // namespace PhotoManager
} // namespace kvx
