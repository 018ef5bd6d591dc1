#pragma once
// CIdxCtlNew: the directory grid of the persons panel: one row per person, one column per item
// of the current directory (the item's field, caption and width). It fills itself by the
// panel's display mode (the persons of the selected branches, of the selection, the orphans,
// of the whole chart or every person of the scenario), a person once however many boxes name
// it. The row header shows a card: grey for a person placed in the chart, red for an
// unassigned one, yellow for an unassigned one the scenario still links to something; an
// unassigned person is dragged from it onto a box (TPersonCfInfo). A double click (or F2)
// edits a value in place: a text in a multi-line editor that keeps its line breaks, money,
// amounts and dates in the field's forms; the typed text is written through the application's
// person editing as one undoable step, and a text the field's type refuses changes nothing
// (the cell keeps its value and the message sink says why). Up to three columns sort the rows
// (the sort dialog); a click on a link opens it through the link opener only. A column width
// the user sets is kept in the directory item as points and read back as pixels.

#include "Panovex/Notify/ZTEditor.h"
#include "Panovex/Panels/ZTEditorGridWnd.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <utility>
#include <vector>

class QMimeData;

namespace kvx {

class CFieldDef;
class ILinkLauncher;
struct CAdvExportExcelInfo;
class XChart;
class XChartApp;
class XChFieldDef;
class XChFieldVal;
class XChIndex;
class XChIndexItem;
class XChPerson;
class XChPosition;
class XChScenario;
class XChSubChart;
class XProject;

class CIdxCtlNew : public CZTEditorGridWnd
{
public:
    /// The display modes (stored as numbers by the panel).
    enum EChoices : int {
        chDynamic = 0,       ///< the selected branches; none selected: the (sub-)chart
        chSelectionOnly = 1, ///< the selected boxes only
        chOrphans = 2,       ///< the scenario's orphans and persons in the staging area
        chEntireChart = 3,   ///< every box of the chart
        chAllRecords = 4,    ///< every person of the scenario
    };
    /// The filter of populateAllPersons.
    enum EAssigned : int { asAll = 0, asAssigned = 1, asUnassigned = 2 };
    /// The row header's cards.
    enum ERowIcon : int { riBlank = 0, riPlaced = 1, riUnassigned = 2, riUnassignedLinked = 3 };
    /// The outcome of the last edit the grid carried out.
    enum class ECommit : int {
        None,       ///< nothing typed, or the cell's own text
        Written,    ///< written as one step
        Refused,    ///< no value of the field's type: nothing changed
        NotWritten, ///< the application could not write it
    };

    /// One column: the field it shows and the directory item it stands for.
    struct CColumnData
    {
        int m_fieldId = -1;
        int m_fieldType = 0;
        bool m_isLink = false;
        XPtr<XChIndexItem> m_item;
        XPtr<XChFieldDef> m_definition;
        QString m_caption;
        /// The width in pixels; 0 or less means 100.
        int m_width = 0;
    };

    CIdxCtlNew(XChartApp *app, QWidget *parent);
    ~CIdxCtlNew() override;

    void setXProject(XProject *project);
    XProject *getXProject() const { return m_project.Get(); }
    /// Makes `index` the current directory: its columns are built (no rows yet); null hides
    /// the grid.
    void setXChIndex(XChIndex *index);
    XChIndex *getXChIndex() const { return m_index.Get(); }
    void setChoice(EChoices choice) { m_choice = choice; }
    EChoices getChoice() const { return m_choice; }
    bool setLimitToSubchart(bool limit)
    {
        m_limitToSubchart = limit;
        return true;
    }
    bool isLimitToSubchart() const { return m_limitToSubchart; }
    bool isOrphansVisible() const { return m_choice == chOrphans || m_choice == chAllRecords; }
    /// The chart whose boxes tell placed from unassigned persons (the active one).
    void setActiveXChart(XChart *chart);
    XChart *getActiveXChart() const { return m_activeChart.Get(); }
    /// Whether the cells may be edited (the active chart may be changed).
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }

    // Filling: each refills the whole grid.
    bool populateAllPersons(XChScenario *scenario, EAssigned filter);
    bool populateXChart(XChart *chart);
    bool populateSubchart(XChSubChart *sub);
    bool populateDependants(const std::vector<XChPosition *> &boxes, bool withBranches,
                            XChSubChart *sub);

    // Keeping rows current.
    void updatePrsn(XChPerson *person);
    void deletePrsn(XChPerson *person);
    void updateOrphanState();
    /// Reads every row's values and cards again (after an undo, a redo).
    void RefreshRows();
    XChPerson *GetXChPerson(long row) const;
    long RowOf(XChPerson *person) const;
    const CColumnData *GetColumnData(long column) const;
    long ColumnCount() const { return static_cast<long>(m_columns.size()); }
    /// The field ids of the columns, in order.
    std::vector<int> ColumnFieldIds() const;
    bool isOrphan(XChPerson *person) const;
    bool isStagingArea(XChPerson *person) const;
    int RowIcon(XChPerson *person) const;
    int RowIconOfRow(long row) const;
    /// The text the cell shows: the person's value in its field's format, breaks kept.
    QString CellText(long column, long row) const;

    // Sorting.
    using SortOrder = std::vector<std::pair<long, bool>>;
    const SortOrder &GetSortOrder() const { return m_sortOrder; }
    /// Sorts the rows by up to three (column, ascending) keys, in order.
    void SetSortOrder(const SortOrder &order);
    /// The sort dialog's names of the columns: "caption (Column n)".
    QStringList SortColumnNames() const;
    /// The sort dialog over the columns; false when it was cancelled.
    bool doSortDlg(QWidget *owner);

    // Editing.
    /// The text the in-place editor starts with for the value of `column` of `row`.
    QString EditorStartText(long column, long row) const;
    /// Whether the column shows money, amounts or dates (right-aligned).
    bool IsNumericColumn(long column) const;
    /// Whether the cell edits in the multi-line editor (a text or name field).
    bool IsMultiLineCell(long column) const;
    /// Opens the editor on the current cell; false when none opened.
    bool EditCell();
    ECommit LastCommit() const { return m_lastCommit; }
    void SetMessageSink(std::function<void(const QString &)> sink) { m_sink = std::move(sink); }

    // Links.
    bool isLinkCell(long column, long row) const;
    /// The link of the cell; false when it holds none.
    bool isLink(long column, long row, QString &url) const;
    /// Opens `url` through the link opener; false, and the user told, when it did not open.
    bool goUrl(const QString &url);
    void SetLinkLauncher(ILinkLauncher *launcher) { m_launcher = launcher; }

    // Widths.
    void doFitColWidths();
    /// The user's width of `column`: kept in its directory item as points; false when only
    /// the screen changed.
    bool doSetIdxColWidth(long column, int widthPx);

    // The spreadsheet.
    /// The cells a spreadsheet takes, with their captions: the whole grid when at most one
    /// cell is selected, else the selected rows and columns; a record per column for the
    /// header (kind 1) and the data (the field's type; pictures as empty text). False for a
    /// selection of areas apart.
    bool SpreadsheetText(QString &text, std::list<CAdvExportExcelInfo> &records);
    /// Writes them as a workbook at `path`, or, with none, as a new one the desktop opens;
    /// false when it was not written.
    bool SendToSpreadsheet(const QString &path = QString());

    // Printing.
    /// Prints the rows through the print dialog, or shows their print preview; false when
    /// nothing was printed or shown.
    bool PrintGrid(bool preview);
    /// The pages' title: the directory's name.
    QString PrintTitle() const override;

    // Selection and dragging.
    bool doSelectAll();
    std::vector<XChPerson *> SelectedPersons() const;
    /// Whether the person of `row` may be dragged onto a box (an unassigned person).
    bool CanDragRow(long row) const;
    /// The drag data of the person of `row`, stamped `stamp`; null for a row that may not be
    /// dragged.
    QMimeData *MakeDragData(long row) const;
    void SetDragStamp(std::int32_t stamp) { m_dragStamp = stamp; }
    /// Told when the user double-clicks a row header (navigate to the person).
    void SetNavigate(std::function<void(long)> navigate) { m_navigate = std::move(navigate); }
    void OnRowHeaderDoubleClick(long row);


protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void OnCellInputComplete(CTextChanges *changes) override;

private:
    void fillHeaders();
    void preRefill();
    void postRefill();
    void addPerson(XChPerson *person);
    void extractBox(XChPosition *box);
    void addBranch(XChPosition *box, XChSubChart *sub);
    void writeRows();
    void writeRow(long row);
    void sortRows();
    XChFieldVal *valueOf(XChPerson *person, int fieldId, XPtr<XObj> &held) const;
    CFieldDef *definitionOf(const CColumnData &column) const;
    XVariant storedValue(XChPerson *person, int fieldId) const;
    ECommit commit(long column, long row, const QString &text, QString &message);
    void tell(const QString &message);

    XPtr<XProject> m_project;
    XPtr<XChIndex> m_index;
    XPtr<XChart> m_activeChart;
    EChoices m_choice = chDynamic;
    bool m_limitToSubchart = false;
    bool m_editable = true;
    std::vector<CColumnData> m_columns;
    std::vector<XPtr<XChPerson>> m_rows;
    std::set<XChPerson *> m_shownPersons;
    SortOrder m_sortOrder;
    ECommit m_lastCommit = ECommit::None;
    std::function<void(const QString &)> m_sink;
    std::function<void(long)> m_navigate;
    ILinkLauncher *m_launcher = nullptr;
    std::int32_t m_dragStamp = 0;
    bool m_fittingWidths = false;
    std::pair<long, int> m_pendingWidth{-1, 0};
};

} // namespace kvx
