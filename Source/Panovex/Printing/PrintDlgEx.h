#pragma once
// CPrintDlgEx: the print dialog of the system, the platform's print dialog with a tab of ours:
// "Print what" (the entire project, the current chart, the active sub-chart, the selection),
// "Print all linked &documents", "Include na&vigation arrows", and the pages ("&All" or
// "Pa&ges" with a page-range field of our syntax in place of the platform's own range). Its
// choices go into a copy of the print settings it starts from; the copies and collation are
// read from the printer, whose own copy count is set back to 1 so that the printer does not
// repeat what the program prints. A printer change applies only on OK: there is no close mode.
// The printer list always ends with the print to a PDF file, also where no printer is
// installed; the file is not named in this dialog but asked for when the print starts ("Print
// to File"), so the platform's own file field is left out.

#include "Panovex/Printing/PrintDlgInfo.h"
#include "Tessarin/Pages/PrintSettings.h"

#include <QtPrintSupport/QPrintDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kvx {

class CPrintRangeEdit;

class CPrintDlgEx : public QPrintDialog
{
public:
    static constexpr int kHelpTopic = 154;

    /// `simple`: without the choice of what to print, the linked documents and the navigation
    /// arrows. `useAppPrinter`: the printer starts from the application's printer's paper and
    /// orientation.
    CPrintDlgEx(QPrinter *printer, const CPrintSettings *settings, bool simple,
                bool selectionAvailable, bool useAppPrinter, QWidget *parent = nullptr);
    ~CPrintDlgEx() override;

    /// Whether the arrows are printed: the caller may preset it and reads it back.
    bool m_bIncludeNavArrows = false;
    /// Whether the arrows may be chosen; set before the dialog shows.
    bool m_bNavArrowsAllowed = false;

    void DisableChanges() { m_bDisableChanges = true; }
    void SetPrintDlgInfo(CPrintDlgInfo info) { m_info = info; }
    /// There is no close mode: a printer changed in the dialog applies only on OK.
    bool IsCloseMode() const { return false; }
    /// The choices; the copies and collation from the printer, whose copy count becomes 1.
    const CPrintSettings &GetPrintSettings();

    QRadioButton *AllButton() const { return m_all; }
    QRadioButton *PagesButton() const { return m_pages; }
    CPrintRangeEdit *RangeEdit() const { return m_range; }
    /// The radio of "what to print" `what` (0 to 3); none in the simple dialog.
    QRadioButton *WhatButton(int what) const;
    QCheckBox *LinkedDocsBox() const { return m_linkedDocs; }
    QCheckBox *NavArrowsBox() const { return m_navArrows; }

    void OnChangePrintWhat();
    void OnPrintAllClicked();
    void OnRangeChanged();

    /// OK: takes the choices; an invalid page range keeps the dialog open. A print to a file
    /// leaves the printer without a file name: the print asks for it.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OnInitDialog();
    int checkedWhat() const;
    void setPagesEnabled(bool on);
    /// Hides the platform's file field and keeps it out of the dialog's checks.
    void leaveOutFileField();

    bool m_bInternalChange = false;
    bool m_bSimple = false;
    bool m_bSelectionAvailable = false;
    bool m_bDisableChanges = false;
    bool m_bInitDone = false;
    CPrintDlgInfo m_info;
    CPrintSettings m_settings;
    QRadioButton *m_all = nullptr;
    QRadioButton *m_pages = nullptr;
    CPrintRangeEdit *m_range = nullptr;
    QRadioButton *m_what[4] = {};
    QCheckBox *m_linkedDocs = nullptr;
    QCheckBox *m_navArrows = nullptr;
    QLineEdit *m_fileField = nullptr;
};

} // namespace kvx
