#pragma once
// XReportsHolder: the edit copies of every report of a project that the report dialogs work
// on: loaded in the project's order (the position of one report remembered as the selected
// one), asked whether a name is free, and written back into the project inside the caller's
// undo step. Names are compared exactly (case-sensitive). A hidden report is not listed; a
// predefined one is listed with the program's prefix and cannot be edited or deleted.

#include "Smorvale/Model/XPtr.h"
#include "Tessarin/Services/ReportWrap.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {

class XProject;

class XReportsHolder
{
public:
    /// Loads a copy of every report of `project`; the selected index is the position of the
    /// report of `reportId`, -1 for none (or -1 given).
    void LoadReports(XProject *project, int reportId);
    /// Whether no copy other than the one at `except` (-1: none excepted) has `name`.
    bool IsNameFree(const QString &name, int except) const;
    /// Writes every copy back into `project`, inside the caller's step.
    void SaveReports(XProject *project);

    /// The prefix before the name of a predefined report in the lists.
    static constexpr const char *predefinedPrefix = "[Zentrel] ";
    /// The buttons a listed report allows: every one, or neither edit nor delete.
    enum EButtonState : int { bsAll = 0, bsNoEditOrDelete = 1 };

    int GetCount() const { return static_cast<int>(m_items.size()); }
    /// The name the lists show for the copy at `index`: a predefined report's with the
    /// prefix; empty outside the list.
    QString NameAt(int index) const;
    /// What the dialog's buttons may do with the copy at `index` (every button outside it).
    EButtonState GetButtonStateByItem(int index) const;
    /// The copy at `index`; null outside the list.
    CReportWrap *GetAt(int index) const;
    int GetSelectedIndex() const { return m_nSelected; }
    void SetSelectedIndex(int index) { m_nSelected = index; }
    /// A copy added at the end (a report the dialog creates); the holder keeps it.
    void Add(XPtr<CReportWrap> wrap);

private:
    std::vector<XPtr<CReportWrap>> m_items;
    int m_nSelected = -1;
};

} // namespace kvx
