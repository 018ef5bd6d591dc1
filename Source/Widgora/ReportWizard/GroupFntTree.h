#pragma once
// CGroupFntTree: the tree of the Format page: every part of a report that has a look of its
// own (the header, the summaries of each level, the group levels, the count column, the total
// count row, the column headers and each column), each item drawn in its part's face and
// colour at 8 points, whatever size the part prints at. An item carries the text style it
// formats; "Grouping and Summary" carries none. Five pictures mark the kinds of item.

#include <QtGui/QIcon>
#include <QtWidgets/QTreeWidget>

#include <array>

namespace kvx {

class CReportWrap;
class CTextStyle;

class CGroupFntTree final : public QTreeWidget
{
public:
    static constexpr unsigned kControlId = 1610;
    /// The pictures of the items.
    enum EImage : int { imgSum = 0, imgGroup = 1, imgTitle = 2, imgColumn = 3, imgSection = 4 };
    /// The size every part is drawn at, in points.
    static constexpr int kDrawnPoints = 8;

    explicit CGroupFntTree(QWidget *parent);
    ~CGroupFntTree() override;

    /// Rebuilds the tree over `report` (its missing font values completed with defaults).
    void FillTree(CReportWrap &report);
    /// Draws `item` again in the look its style has now, keeping it and its selection.
    void ReinsertItem(QTreeWidgetItem *item);

    /// The text style `item` formats; none for a section without one or no item.
    static CTextStyle *StyleOf(const QTreeWidgetItem *item);
    /// The picture an item shows.
    static EImage ImageOf(const QTreeWidgetItem *item);
    /// The font `style` is drawn in for `text`: its face (corrected for the text's script),
    /// weight and slant at 8 points.
    static QFont DrawnFont(const CTextStyle &style, const QString &text);

private:
    QTreeWidgetItem *AddItem(QTreeWidgetItem *parent, int at, const QString &text, EImage image,
                             CTextStyle *style);
    void AddSummaries(QTreeWidgetItem *parent, class CRepGroupWrap &group);
    void ApplyLook(QTreeWidgetItem *item);

    std::array<QIcon, 5> m_images;
};

} // namespace kvx
