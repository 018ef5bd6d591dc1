#include "ReportsChartSupport.h"

#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Annotations/SummaryItem.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ReportStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Services/ReportWrap.h"

namespace kvx::test::reports_chart {
namespace {

XChReport *saveReport(CProject &project, const QString &name, CFieldDef *first,
                      CFieldDef *second, bool showGrid = true)
{
    XPtr<CReportWrap> wrap(new CReportWrap(&project, name));
    wrap->m_showGrid = showGrid ? 1 : 0;
    wrap->m_lowRange = 5;
    wrap->m_highRange = 1;
    wrap->m_expand = 1;
    CRepSelWrap a;
    a.m_field = first;
    CRepSelWrap b;
    b.m_field = second;
    wrap->m_selected = {a, b};
    wrap->Save(&project);
    return wrap->GetOriginalReport();
}

/// Adds the summary's three rows to `project`; false when a row could not be made.
bool addSummary(CProject &project, CFieldDef *name, CFieldDef *title)
{
    CDoingScope step(&project);
    XPtr<CDataUnknown> made = project.CreateObject(&project, ciSummary, 6, nullptr);
    auto *summary = dynamic_cast<CSummary *>(made.Get());
    if (!summary)
        return false;
    CDataUnknown *nameRow = summary->AddItem(int(name->CDataTNamed::GetId()), nullptr);
    auto *fixedRow = dynamic_cast<CSummaryItem *>(summary->AddItem(-1, nullptr));
    CDataUnknown *titleRow = summary->AddItem(int(title->CDataTNamed::GetId()), nullptr);
    if (!nameRow || !fixedRow || !titleRow)
        return false;
    const QString text = QString::fromLatin1(kFixedText);
    fixedRow->SetFieldValue(CSummaryItem::tagText, text.utf16(), int(text.size()));
    XPtr<CSummaryItemStyleProp> merged;
    merged.Assign(new CSummaryItemStyleProp());
    merged->m_members = CSummaryItemStyle::mRowFlag;
    merged->m_rowFlag = 1;
    titleRow->SetProp(merged.Get());
    return true;
}

/// A predefined report named `name`, shown, as the manage dialog leaves one the user showed.
bool addPredefinedReport(CProject &project, const QString &name)
{
    CDoingScope step(&project);
    XPtr<XChReport> made;
    if (project.NewReport(&made) == -1 || !made)
        return false;
    XObj *target = made.Get();
    XPropAuto<CReportStyleProp> style(CReportStyle::mExtraValue | CReportStyle::mExtraFlag);
    style.m_extraValue.SetText(name);
    style.m_extraFlag = 0;
    return project.ExecuteCommand(XCommand::ForText(target, name)) == 0 &&
           project.ExecuteCommand(XCommand(target, &style)) == 0;
}

} // namespace

QByteArray predefinedDefinition(const QString &name)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n"
                             "  <version>1.00</version>\n  <name>") +
           name.toHtmlEscaped().toUtf8() +
           QByteArrayLiteral("</name>\n  <fielddefs/>\n  <selected/>\n  <groups/>\n"
                             "  <sort/>\n  <style/>\n  <header/>\n  <column/>\n"
                             "  <count/>\n  <totalcount/>\n</report>\n");
}

bool writeReportsChart(const QString &path, int boxes, int charts, const QString &predefined,
                       bool showGrid)
{
    XPtr<CProject> project = CProject::MakeProject(static_cast<XIFHolder *>(&COrgDesign::Host()));
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetChartCount(charts);
        bool made = generator.Build() == COrgGenerator::EBuild::Built;
        const std::vector<CFieldDef *> &fields = generator.Fields().Fields();
        made = made && fields.size() >= 3;
        if (made) {
            XChReport *first = saveReport(*project, QString::fromLatin1(kFirstReport), fields[0],
                                          fields[1], showGrid);
            saveReport(*project, QString::fromLatin1(kSecondReport), fields[2], fields[0],
                       showGrid);
            for (CDataUnknown *chart : generator.Charts())
                made = made && first &&
                       project->ExecuteCommand(XCommand(
                           ckMoveTo, static_cast<XObj *>(first),
                           static_cast<XObj *>(static_cast<XDataUnknown *>(chart)))) == 0;
            made = made && addSummary(*project, fields[0], fields[1]);
            if (!predefined.isEmpty())
                made = made && addPredefinedReport(*project, predefined);
        }
        written = made && XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                           path.toStdWString().c_str(), ftCurrentChart,
                                           false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

bool reportInAnotherProject(XIFHolder *host)
{
    XPtr<CProject> other = CProject::MakeProject(host);
    other->Attach();
    bool made = false;
    {
        COrgGenerator generator(*other, 3);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        made = generator.Build() == COrgGenerator::EBuild::Built &&
               saveReport(*other, QStringLiteral("Elsewhere"), generator.Fields().Fields()[0],
                          generator.Fields().Fields()[1]) != nullptr;
    }
    other->ClearHistory(true, true);
    other->Detach();
    return made;
}

} // namespace kvx::test::reports_chart
