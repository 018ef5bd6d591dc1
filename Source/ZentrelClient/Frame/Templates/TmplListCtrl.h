#pragma once
// CTmplListCtrl: the list of one page of the Templates panel: one row per template file of one
// template kind (0 design, 1 box, 2 branch), its thumbnail beside its name (the file name
// without its folder and extension), sorted by name. It is filled whole from a batch of items
// the loader built (FillFromBatch) or takes one file at a time (AddTemplateItem, for a file
// Browse... copied in); a double click applies the template (a design template to the whole
// chart, a box or branch template to the selected boxes when a box is selected, else to the
// whole chart), a right click opens its apply menu, a drag of the one selected template
// carries it to the chart (the list's drag format; CTemplListDragController refuses every drop
// onto the list). Delete (the key or the menu's item) removes the files of the selected
// templates after the user confirms, never a file outside the page's folder.

#include "Panovex/Lists/XOleDragListCtrl.h"

#include <QtGui/QImage>

#include <memory>
#include <vector>

namespace kvx {

class CTmplShortcutBar;
class XIFHolder;

class CTmplListCtrl : public CXOleDragListCtrl
{
public:
    /// One template file, as the loader builds it.
    struct STemplateItem
    {
        QImage thumbnail; ///< may be null: the placeholder shows
        QString path;
        QString name;
        int sequence = 0;
    };
    using Batch = std::vector<std::unique_ptr<STemplateItem>>;

    explicit CTmplListCtrl(CTmplShortcutBar &bar, int kind, QWidget *parent = nullptr);
    ~CTmplListCtrl() override;

    int Kind() const { return m_kind; }
    QSize ThumbnailSize() const { return m_thumbnail; }

    /// The item of the template file `path`: none when it is no ".ztxt", not a template of the
    /// list's kind or not readable. `host` draws the thumbnail (null: none).
    std::unique_ptr<STemplateItem> BuildTemplateItem(const QString &path, XIFHolder *host,
                                                     int &counter) const;
    /// Every item goes; the list shows the batch's items instead.
    void FillFromBatch(Batch batch);
    /// The item added, or the one of its path renewed; answers its row after the sort.
    int AddTemplateItem(std::unique_ptr<STemplateItem> item);
    /// The row of the template at `path`; -1 for none.
    int FindItemByPath(const QString &path) const;
    /// Every item and thumbnail goes.
    void Reset();

    /// The path of the template being dragged (`fromDrag`) or of the one selected template;
    /// empty when there is none.
    QString GetTemplatePath(bool fromDrag) const;
    /// The path of the template in `row`; empty outside the list.
    QString PathOf(int row) const;
    /// The name shown for `row`.
    QString TipText(int row) const;

    /// The selected templates' files deleted after the user's Yes; answers whether an item
    /// went. A file outside the page's folder is never deleted.
    bool DeleteSelectedTemplates();
    /// Selects `row` alone and opens the apply menu under it (`exec` false: made only).
    QMenu *SelectAndShowMenu(int row, bool exec = true);
    /// The apply mode a double click uses now.
    int DoubleClickMode() const;

    bool canBeginDrag(int row) override;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct SEntry
    {
        QString path;
        QString name;
    };
    void appendRow(const STemplateItem &item);
    void sortRows();

    CTmplShortcutBar &m_bar;
    int m_kind;
    QSize m_thumbnail{72, 54};
    std::vector<SEntry> m_entries;
    std::vector<QIcon> m_icons;
};

} // namespace kvx
