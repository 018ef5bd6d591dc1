#pragma once
// CProfileCtl: the profile grid: the fields of one box laid out by a standard profile, one
// row per item, the caption in the first column and the value in the second, each in the
// item's fonts and colours; hidden items take no height, a full-width item one cell across
// the grid, and the profile's grid-line option shows the lines. A double click (or F2) on a
// value the user may write opens the grid's editor on it; the typed text is read by the
// field's type and written through the application's person editing as one undoable step. A
// text that does not read as the type changes nothing: the cell goes back to the value and
// the message sink tells the user why. While its editor is open the grid is the application's
// active editor: an editor elsewhere that will not close keeps the grid's from opening, and
// the application closing the active editor commits the grid's. Tab steps from row to row
// (onto the one cell of a full-width row, else the value), a hidden row included; a click on a
// caption does nothing. A picture row shows the box's picture; Delete takes it away. As a
// profile control it edits a link's hyperlink through the application's directory editing and
// prints the profile or shows its print preview.

#include "Panovex/Notify/ZTEditor.h"
#include "Panovex/Panels/ZTEditorGridWnd.h"
#include "Panovex/Profile/IProfileControl.h"
#include "Panovex/Profile/ProfileRow.h"
#include "Smorvale/Model/XPtr.h"

#include <functional>
#include <list>
#include <vector>

namespace kvx {

struct CAdvExportExcelInfo;
class CProfilePictureCell;
class ILinkLauncher;
class IPersonEdit;
class XChartApp;
class XChPerson;
class XChPosition;
class XChProfile;
class XProject;

class CProfileCtl : public CZTEditorGridWnd, public IProfileControl
{
public:
    /// The outcome of the last edit the grid carried out.
    enum class ECommit : int {
        None,       ///< nothing was typed yet, or the text was the cell's own
        Written,    ///< the value went to the box as one step
        Refused,    ///< the text is no value of the field's type; nothing changed
        NotWritten, ///< the application could not write it (no document, read-only)
    };
    /// The narrowest column FitToContent makes.
    static constexpr int kMinFitWidth = 50;
    /// The side of a picture row's thumbnail.
    static constexpr int kPictureSize = 72;

    explicit CProfileCtl(QWidget *parent = nullptr);
    ~CProfileCtl() override;

    // ---- IProfileControl ----
    XChProfile *GetProfile() const override { return m_profile.Get(); }
    XChPosition *GetPosition() const override { return m_position.Get(); }
    XProject *GetProject() const override { return m_project.Get(); }
    XChartApp *GetChartApp() const override { return m_app; }
    /// Shows another profile (null: none) for the box shown.
    void SetProfile(XChProfile *profile) override;
    /// Shows another box (null: none).
    void SetPosition(XChPosition *position) override;
    void SetProject(XProject *project) override;
    /// The application, whose person editing writes the values; may be null (nothing is
    /// then written).
    void SetChartApp(XChartApp *app) override;
    /// Reads the rows again from the profile and the box (their values may have changed).
    void Refresh() override;
    /// Only the focus cell stays selected.
    void ClearSelection() override;
    /// Nothing stays selected, the focus cell neither.
    void DropSelection() override;
    QWidget *GetWnd() override { return this; }
    int GetControlType() const override { return ctGrid; }
    IZTEditor *GetEditor() override { return this; }
    /// The columns' widths and the rows' heights together.
    QSize GetPreferredSize() const override { return {ContentWidth(), ContentHeight()}; }

    /// Gives each column the width of its widest cell (rows that wrap their value left out),
    /// at least kMinFitWidth; with `maxWidth` the value column is narrowed so that both fit
    /// (never below 0); then every row its height.
    void FitToContent(const int *maxWidth = nullptr);

    const std::vector<CProfileRow> &Rows() const { return m_rows; }
    /// What paints the picture rows' pictures.
    const CProfilePictureCell *PictureCell() const { return m_pictureCell; }
    /// Whether the profile command can run now, and runs it; false when it did not run. Copy
    /// puts the whole profile on the clipboard as tab-separated captions and values.
    bool CanDoCommand(int command) const override;
    bool DoCommand(int command) override;
    /// Whether the document of the box may be changed (the grid's cells are read-only
    /// otherwise); true while the application does not say.
    void SetDocumentEditable(bool editable);

    /// Told each message the user should read after an edit (empty: none any more).
    void SetMessageSink(std::function<void(const QString &)> sink) { m_sink = std::move(sink); }
    ECommit LastCommit() const { return m_lastCommit; }
    /// Opens the link of `row` through the link opener (web, mail and document links only;
    /// anything else opens nothing and the user is told); false when nothing was opened.
    bool OpenRowLink(int row);
    /// The profile as a spreadsheet takes it: a line "caption<tab>value" for every row but the
    /// pictures, and a record {k, 1, field type} for each, k counting them from 0.
    void SpreadsheetRows(QString &text, std::list<CAdvExportExcelInfo> &records) const;
    /// Writes the profile as a workbook at `path`, or, with none, as a new one the desktop
    /// opens; false, and the user told, when it was not written.
    bool SendToSpreadsheet(const QString &path = QString());
    /// Tests put a recording launcher here; null: the desktop's.
    void SetLinkLauncher(ILinkLauncher *launcher) { m_launcher = launcher; }
    /// Delete on a picture row: the box's picture taken away through the application's person
    /// editing as one step; false when the row in focus has no picture the user may remove.
    bool RemovePicture();
    /// The height of every row shown, together.
    int ContentHeight() const;
    /// The width of both columns together.
    int ContentWidth() const;

protected:
    void OnCellInputComplete(CTextChanges *changes) override;
    /// On paper a picture row's cell shows its picture as on the screen.
    void OnGbwPaintPrintedCell(QPainter &painter, const QRect &rect, long column,
                               long row) const override;
    /// Ctrl+C copies the whole profile.
    void keyPressEvent(QKeyEvent *event) override;
    /// Tab steps to the next row.
    bool event(QEvent *event) override;
    /// A caption takes no click; a right click moves the focus onto its cell first.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    /// Whether the click at `point` lands on a caption (the first cell of a row that is not
    /// full-width).
    bool onCaption(const QPoint &point) const;
    /// The row in focus, or null.
    const CProfileRow *focusRow() const;
    /// The person the box of `position` shows; null for none.
    static XPtr<XChPerson> personOf(XChPosition *position);
    /// Whether values may be written: the document allows it and the application writes them
    /// (its person editing).
    bool documentEditable() const;
    bool editLink();
    void rebuildRows();
    void fillGrid();
    void tell(const QString &message);
    IPersonEdit *personEdit() const;
    /// The picture dialog for the focus row's picture, set through the person edit.
    bool choosePicture();
    ECommit commit(const CProfileRow &row, const QString &text, QString &message);

    XPtr<XChProfile> m_profile;
    XPtr<XChPosition> m_position;
    XPtr<XProject> m_project;
    std::vector<CProfileRow> m_rows;
    /// Paints the picture rows' pictures (a child of the grid).
    CProfilePictureCell *m_pictureCell = nullptr;
    std::function<void(const QString &)> m_sink;
    ECommit m_lastCommit = ECommit::None;
    bool m_documentEditable = true;
    ILinkLauncher *m_launcher = nullptr;
};

} // namespace kvx
