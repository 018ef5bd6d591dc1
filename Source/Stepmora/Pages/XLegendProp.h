#pragma once
// CXLegendProp: the "Legend" page of the legend sheet (page type 25): the legend's entries in
// a table, one row each in the legend's order, with a column marking entries bound to a
// conditional format, the entry's key (its sample box's fill) and the entry text, which is
// edited in place. "Add" appends an entry (at most 150) that takes the last entry's text look,
// "Delete" asks and removes the current entry, the arrows move it up or down, "Format Key..."
// (or a double click on the key) and "Format Entry..." open the entry's key or text sheet. The
// page works
// on the legend's edit copy: every change is in the copy at once, and the sheet's owner
// applies the copy to the legend on OK (or drops it on Cancel). With no entry, OK, Apply and
// every entry button are disabled.

#include "Stepmora/Sheets/XBasePropPage.h"

#include "Smorvale/Model/XPtr.h"

class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace kvx {

class XChDrawingLegend;
class XChDrawingLegendItem;

class CXLegendProp final : public CXBasePropPage
{
public:
    static constexpr unsigned int kTemplateId = 4902;
    static constexpr unsigned kPgType = 25;
    /// The most entries a legend holds.
    static constexpr int kMaxEntries = 150;
    /// The controls' ids.
    enum : unsigned { idTable = 4907, idUp = 4905, idDown = 4906, idAdd = 4657, idDelete = 4690,
                      idFormatKey = 4758, idFormatEntry = 4736 };
    /// The table's columns.
    enum : int { colBound = 0, colKey = 1, colEntry = 2 };

    /// The page over `legend` (the legend's edit copy, not owned).
    explicit CXLegendProp(XChDrawingLegend *legend);
    ~CXLegendProp() override;

    unsigned getPgType() const override { return kPgType; }
    int getXPropId() const override { return -2; }
    XProperty *getXProperty() const override { return nullptr; }
    /// The entries are in the copy already: nothing more to write.
    bool doApply() override { return isDirty(); }
    bool collectProperties(CStdPropList &) override { return true; }
    void drawSample(QPainter &painter, const QRect &rect) override;
    int OnSetActive() override;

    XChDrawingLegend *Legend() const { return m_legend; }
    /// Whether the user changed an entry since the page was made.
    bool EntriesChanged() const { return m_changed; }
    int GetItemCount() const;
    /// The entry of row `row` (the legend's order); none past the end.
    XPtr<XChDrawingLegendItem> GetItemAt(int row) const;
    /// The current row; -1 without one.
    int CurrentRow() const;
    /// Fills the table from the legend again.
    void RebuildKeys();
    QTableWidget *Table() const { return m_table; }
    QPushButton *Button(unsigned id) const;

    void OnAdd();
    /// Asks, then removes the current entry.
    void OnDelete();
    /// Moves the current entry one row up (`up`) or down.
    void OnMove(bool up);
    /// Opens the sheet of the key (or with `text` the text) of row `row`'s entry; whether it
    /// changed the entry.
    bool FormatItem(int row, bool text);

protected:
    void OnInitDialog() override;

private:
    void FillRow(int row);
    void EnableButtons();
    void OnCellEdited(QTableWidgetItem *cell);

    XChDrawingLegend *m_legend;
    QTableWidget *m_table = nullptr;
    bool m_filling = false;
    bool m_changed = false;
};

} // namespace kvx
