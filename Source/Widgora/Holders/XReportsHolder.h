#pragma once
// XReportsHolder: the reports of a chart's project as edit copies (report wrappers), for the
// report dialogs: the manage dialog's list, the name checks of the report settings sheet.
// A hidden report is not listed; a predefined one (kept in the report model's catalogue) is
// listed with the program's prefix, can be neither edited nor deleted, and is hidden instead
// of deleted when its copy is removed. Adding and editing run the report settings sheet
// (IReportWizardFace) for the holder's chart until the name is neither empty nor taken; a
// copy of a predefined report takes its definition from the report model
// (IReportDefinitionFace), asking first when fields of the definition have no partner in the
// project. Saving writes every copy, the order, the deletions and hidings, and keeps the
// chart's current report a visible one. Without a chart, adding and editing answer false and
// the save leaves the chart's current report alone.

#include "Smorvale/Model/XChReport.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/Holders/XItemsHolder.h"

namespace kvx {

class CZTEditStep;
class XChart;

class XReportsHolder final : public XItemsHolder<XChReport, CReportWrap>
{
public:
    /// The prefix before the name of a predefined report in the lists.
    static constexpr const char *predefinedPrefix = "[Zentrel] ";
    /// The buttons a listed report allows: every one, or neither edit nor delete.
    enum EButtonState : int { bsAll = 0, bsNoEditOrDelete = 1 };

    XReportsHolder() = default;
    XReportsHolder(const XReportsHolder &) = default;
    XReportsHolder &operator=(const XReportsHolder &) = default;

    /// Fills the list with a copy of every report of `project` that is not hidden, in the
    /// project's order, unmodified; the report of `currentId` becomes current (else index 0,
    /// or -1 for an empty list).
    void LoadReports(XProject *project, int currentId);
    /// Appends a copy of every report of `project` that is neither hidden nor listed.
    void CheckForNew(XProject *project) override;
    /// Writes the list back into `project` when it is modified, inside the caller's open step
    /// (a step of its own when none is open); answers whether the project took every command.
    bool SaveReports(XProject *project);

    /// Whether the report of `wrap`'s original is a predefined one.
    static bool IsPredefinedCopy(const CReportWrap *wrap);

    bool Copy(int index) override;
    void SetNameAt(int index, const QString &name) override;
    /// The copy's name, after the prefix for a predefined report; empty outside the list.
    QString NameAt(int index) const override;
    bool ModifyAt(int index, QWidget *parent, XProject *project, IApplyer *applyer,
                  IConstantEdit *constants) override;
    bool AddItem(QWidget *parent, XProject *project, IApplyer *applyer,
                 IConstantEdit *constants) override;
    /// bsNoEditOrDelete for a predefined report; bsAll otherwise and outside the list.
    int GetButtonStateByItem(int index) const override;

    /// A copy appended at the end (a report made outside the holder); marks the list modified.
    void Add(XPtr<CReportWrap> wrap);

    /// The chart whose reports these are (not owned); set by the caller before AddItem,
    /// ModifyAt and SaveReports.
    XChart *m_pChart = nullptr;

private:
    bool runWizard(CReportWrap &copy, int skip, QWidget *parent, IConstantEdit *constants) const;
    /// The visible report the chart shows after the save (the first visible one when its own
    /// is gone or hidden), set in the open step.
    bool keepActiveReport(XProject *project, CZTEditStep &step);

    /// The project the list was loaded from (the fields a copy's conversion matches).
    XProject *m_pProject = nullptr;
};

} // namespace kvx
