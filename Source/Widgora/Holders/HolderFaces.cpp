#include "Widgora/Holders/HolderFaces.h"

#include "Panovex/Reports/ReportsFactory.h"

namespace kvx {

namespace {

/// The report model's own factory.
class CFactoryDefinitions final : public IReportDefinitionFace
{
public:
    Report::ReportWrapPtr GetReportWrap(XChReport *report) override
    {
        return report ? Report::CReportsFactory::GetReportWrap(report) : Report::ReportWrapPtr();
    }
};

IGroupDialogFace *g_groupDialog = nullptr;
IDirectoryDialogFace *g_directoryDialog = nullptr;
IReportWizardFace *g_reportWizard = nullptr;
IReportDefinitionFace *g_reportDefinitions = nullptr;

template <class Face> Face *exchangeFace(Face *&slot, Face *face)
{
    Face *previous = slot;
    slot = face;
    return previous;
}

} // namespace

IGroupDialogFace *SetGroupDialogFace(IGroupDialogFace *face) { return exchangeFace(g_groupDialog, face); }
IGroupDialogFace *GroupDialogFace() { return g_groupDialog; }
IDirectoryDialogFace *SetDirectoryDialogFace(IDirectoryDialogFace *face)
{
    return exchangeFace(g_directoryDialog, face);
}
IDirectoryDialogFace *DirectoryDialogFace() { return g_directoryDialog; }
IReportWizardFace *SetReportWizardFace(IReportWizardFace *face) { return exchangeFace(g_reportWizard, face); }
IReportWizardFace *ReportWizardFace() { return g_reportWizard; }
IReportDefinitionFace *SetReportDefinitionFace(IReportDefinitionFace *face)
{
    return exchangeFace(g_reportDefinitions, face);
}
IReportDefinitionFace *ReportDefinitionFace()
{
    static CFactoryDefinitions factory;
    return g_reportDefinitions ? g_reportDefinitions : &factory;
}

} // namespace kvx
