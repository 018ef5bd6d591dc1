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
// the application closing the active editor commits the grid's.

#include "Panovex/Notify/ZTEditor.h"
#include "Panovex/Panels/ZTEditorGridWnd.h"
#include "Panovex/Profile/ProfileRow.h"
#include "Smorvale/Model/XPtr.h"

#include <functional>
#include <list>
#include <vector>

namespace kvx {

struct CAdvExportExcelInfo;
class ILinkLauncher;
class IPersonEdit;
class XChartApp;
class XChPosition;
class XChProfile;
class XProject;

class CProfileCtl : public CZTEditorGridWnd
{
public:
    /// The outcome of the last edit the grid carried out.
    enum class ECommit : int {
        None,       ///< nothing was typed yet, or the text was the cell's own
        Written,    ///< the value went to the box as one step
        Refused,    ///< the text is no value of the field's type; nothing changed
        NotWritten, ///< the application could not write it (no document, read-only)
    };
    /// The profile commands.
    enum EProfileCommand : int {
        pcEditCell = 0,
        pcGoToLink = 2,
        pcCopy = 3,
        pcSendToSpreadsheet = 4,
    };

    explicit CProfileCtl(QWidget *parent = nullptr);
    ~CProfileCtl() override;

    XChProfile *GetProfile() const { return m_profile.Get(); }
    XChPosition *GetPosition() const { return m_position.Get(); }
    XProject *GetProject() const { return m_project.Get(); }
    /// Shows another profile (null: none) for the box shown.
    void SetProfile(XChProfile *profile);
    /// Shows another box (null: none).
    void SetPosition(XChPosition *position);
    void SetProject(XProject *project);
    /// The application, whose person editing writes the values; may be null (nothing is
    /// then written).
    void SetChartApp(XChartApp *app);
    /// Reads the rows again from the profile and the box (their values may have changed).
    void Refresh();

    const std::vector<CProfileRow> &Rows() const { return m_rows; }
    /// Whether the profile command can run now, and runs it; false when it did not run. Copy
    /// puts the whole profile on the clipboard as tab-separated captions and values.
    bool CanDoCommand(int command) const;
    bool DoCommand(int command);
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
    /// The height of every row shown, together.
    int ContentHeight() const;



protected:
    void OnCellInputComplete(CTextChanges *changes) override;
    /// Ctrl+C copies the whole profile.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuildRows();
    void fillGrid();
    void tell(const QString &message);
    IPersonEdit *personEdit() const;
    ECommit commit(const CProfileRow &row, const QString &text, QString &message);

    XPtr<XChProfile> m_profile;
    XPtr<XChPosition> m_position;
    XPtr<XProject> m_project;
    std::vector<CProfileRow> m_rows;
    std::function<void(const QString &)> m_sink;
    ECommit m_lastCommit = ECommit::None;
    bool m_documentEditable = true;
    ILinkLauncher *m_launcher = nullptr;
};

} // namespace kvx
