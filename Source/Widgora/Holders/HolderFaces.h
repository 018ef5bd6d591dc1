#pragma once
// The faces through which the holders of named edit copies reach what lies above them: the
// dialogs that edit one copy (the group dialog, the directory design dialog, the report
// settings sheet) and the report model's definitions of predefined reports. The program
// registers each implementation when its library loads; each Set function answers the one it
// replaces, so a caller (a test) can put it back. Without a registered dialog nothing is shown
// and the answer is false (the copy unchanged); the report definitions default to the report
// model's factory.

#include "Panovex/Reports/IReportWrap.h"

#include <QtCore/QString>

class QWidget;

namespace kvx {

class CReportWrap;
class IConstantEdit;
class XChart;
class XChReport;
class XDirectory;
class XGroup;
class XProject;

/// The modal group dialog over one group's edit copy (new or existing), with its criteria
/// editor and display options.
class IGroupDialogFace
{
public:
    virtual ~IGroupDialogFace() = default;
    /// Shows the dialog over `group`, a group of `project`; true when the user ended it with
    /// OK (the copy then holds the edits), false for anything else (the copy may be dropped).
    virtual bool RunGroupDialog(XProject *project, XGroup &group, QWidget *parent,
                                IConstantEdit *constants) = 0;
};

/// The modal directory design dialog over one directory's edit copy.
class IDirectoryDialogFace
{
public:
    virtual ~IDirectoryDialogFace() = default;
    /// Shows the dialog over `directory`, a directory of `project`, its placement kept under
    /// `settingsSection`; true for OK, as RunGroupDialog.
    virtual bool RunDirectoryDialog(XProject *project, XDirectory &directory, QWidget *parent,
                                    const QString &settingsSection) = 0;
};

/// The modal report settings sheet over one report's edit copy.
class IReportWizardFace
{
public:
    virtual ~IReportWizardFace() = default;
    /// Shows the sheet over `report` for `chart`; true for OK, as RunGroupDialog.
    virtual bool RunReportWizard(CReportWrap &report, XChart *chart, IConstantEdit *constants,
                                 QWidget *parent) = 0;
};

/// The report model's read-only definition of a report (a predefined one from its catalogue).
class IReportDefinitionFace
{
public:
    virtual ~IReportDefinitionFace() = default;
    /// The definition of `report`; empty when there is none.
    virtual Report::ReportWrapPtr GetReportWrap(XChReport *report) = 0;
};

/// The settings section under which the directory dialog keeps its placement.
inline constexpr const char *kDirectoryDialogSection = "ProfilePgStg";

IGroupDialogFace *SetGroupDialogFace(IGroupDialogFace *face);
IGroupDialogFace *GroupDialogFace();
IDirectoryDialogFace *SetDirectoryDialogFace(IDirectoryDialogFace *face);
IDirectoryDialogFace *DirectoryDialogFace();
IReportWizardFace *SetReportWizardFace(IReportWizardFace *face);
IReportWizardFace *ReportWizardFace();
IReportDefinitionFace *SetReportDefinitionFace(IReportDefinitionFace *face);
/// The registered definitions; never null (the report model's factory when none is).
IReportDefinitionFace *ReportDefinitionFace();

/// Registers `Face` for the life of the object and puts the one it replaced back after.
template <class Face, Face *(*Set)(Face *)> class CScopedFace
{
public:
    explicit CScopedFace(Face *face)
        : m_previous(Set(face))
    {}
    ~CScopedFace() { Set(m_previous); }
    CScopedFace(const CScopedFace &) = delete;
    CScopedFace &operator=(const CScopedFace &) = delete;

private:
    Face *m_previous;
};

using CScopedGroupDialog = CScopedFace<IGroupDialogFace, &SetGroupDialogFace>;
using CScopedDirectoryDialog = CScopedFace<IDirectoryDialogFace, &SetDirectoryDialogFace>;
using CScopedReportWizard = CScopedFace<IReportWizardFace, &SetReportWizardFace>;
using CScopedReportDefinitions = CScopedFace<IReportDefinitionFace, &SetReportDefinitionFace>;

} // namespace kvx
