#include "Corvalin/Boundary/ProjectSaveCommand.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/SaveFilter.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/XSelection.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FormulaCheck.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataWriter.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XSaveChoice.h"

#include <string>
#include <vector>

namespace kvx {

namespace {

constexpr int kCurrentWriterVersion = kvx::currentFileVersion;
/// Writers of format codes below this one cannot hold a chart's extra sub-charts.
constexpr int kFirstCodeWithExtraSubCharts = 25;

bool saveIsFailure(int code)
{
    return code < 0 || code > 9;
}

CProject *saveProjectOf(XObj *object)
{
    return ProjectObject(object ? XGetProject(object) : nullptr);
}

/// The first sub-chart of `chart`, when it has more than one, whose top position carries
/// flag 22; null otherwise.
XPtr<XObj> saveFlaggedSubChartOf(CChart &chart)
{
    XPtr<XIterator> subCharts;
    chart.GetSubCharts(&subCharts);
    const std::vector<XPtr<XObj>> list = IteratedObjects(subCharts.Get());
    if (list.size() <= 1)
        return nullptr;
    for (const XPtr<XObj> &object : list) {
        auto *subChart = dynamic_cast<XChSubChart *>(object.Get());
        XPtr<XChPosition> top;
        if (subChart && subChart->GetTopPosition(&top) && top && top->HasFlag22())
            return object;
    }
    return nullptr;
}

} // namespace

CSaveProjectCommand::CSaveProjectCommand(CSerializer &registry, XSaveChoice *choice,
                                         XSaveBytes *sink, int code, const char16_t *extension,
                                         int flags)
    : m_registry(registry)
    , m_choice(choice)
    , m_sink(sink)
    , m_code(code)
    , m_extension(extension)
    , m_flags(flags)
{}

int CSaveProjectCommand::Run()
{
    XObj *top = m_choice ? m_choice->getTopChoice() : nullptr;
    if (auto *selection = dynamic_cast<XSelection *>(top))
        top = selection->GetSubChart();
    XPtr<CProject> source(saveProjectOf(top));
    if (!source)
        return prNoProject;
    const int sourceFileType = source->VersionInfo().FileType();
    // A template is saved only as a template or a viewer file, never by probing or extension.
    if (IsTemplateCode(sourceFileType) && !IsTemplateCode(m_code) && !IsViewerCode(m_code))
        return prNoMatchingFormat;
    const int result = save(*source, sourceFileType);
    // The first failure recorded during the whole save wins.
    source->SetResult(result, saveIsFailure(result));
    return source->GetStepDepth() > 0 ? source->GetResult() : result;
}

int CSaveProjectCommand::save(CProject &source, int sourceFileType)
{
    XPtr<CSaveFilter> filter(new CSaveFilter(m_choice, m_sink));
    CProject *prepared = filter->PreparedProject();
    if (!filter->GetRootObject() || !prepared)
        return prNothingToSave;

    int code = m_code;
    XPtr<XDataWriter> writer;
    if (code == ftProbe && m_extension && *m_extension) {
        int byExtension = ftByExtension;
        if (m_registry.FindWriter(byExtension, m_extension, filter.Get(), &writer))
            code = byExtension;
    }
    if (!writer)
        m_registry.FindWriter(code, m_extension, filter.Get(), &writer);
    if (!writer)
        return prNoMatchingFormat;

    const int version = writer->GetVersion();
    if (version != kCurrentWriterVersion) {
        if (code < kFirstCodeWithExtraSubCharts)
            RemoveFlaggedSubCharts(*prepared);
        int options = 0;
        if (!m_choice->enumFlags(&options))
            options = 0;
        if (!(options & CSaveFilter::soDropFormulas))
            DropIncompatibleFormulas(*prepared, version);
    }

    XPtr<XIterator> errors;
    if (writer->CheckBeforeSave(static_cast<XChProject *>(prepared), &errors) &&
        !m_choice->solveErrors(errors.Get()))
        return prStopped;

    const int preparedFileType = prepared->VersionInfo().FileType();
    if (IsTemplateCode(preparedFileType) != IsTemplateCode(sourceFileType))
        return prNoMatchingFormat;
    int flags = m_flags;
    if (prepared != &source)
        flags &= ~sfOwnFile;

    // The save's own stamp (its step, the kind of file, the time): a writer that writes
    // neither may keep what its check made of the project over it (SaveStampChanges).
    const std::uint64_t beforeStamp = prepared->ChangeSerial();
    prepared->OpenStep(0, 0, true);
    if (!IsTemplateCode(sourceFileType)) {
        int recorded = code;
        if (IsViewerCode(code) && (flags & sfViewerKeepsChartKind))
            recorded = IsChartCode(preparedFileType) && preparedFileType != 1 ? preparedFileType
                                                                              : ftCurrentChart;
        prepared->VersionInfo().SetFileType(recorded, ttNone);
    }
    double keptTime = 0;
    const bool hadTime = source.GetDate(2, keptTime);
    double now = 0;
    source.GetDate(-1, now);
    prepared->SetModifiedDate(now, true);
    prepared->NoteSaveStampChangesSince(beforeStamp);

    prepared->ExecuteCommand(XCommand(ckWriteChart, writer.Get(), nullptr));
    int result = prepared->GetResult();
    if (!saveIsFailure(result))
        result = prOk;
    // Only a save that succeeded says in which version the project was written; a failed one
    // leaves what the last good save recorded.
    if (!saveIsFailure(result)) {
        const int written = version ? version : kCurrentWriterVersion;
        std::wstring product;
        CProjectFileInfo::GetProdName(product, written, nullptr);
        prepared->VersionInfo().SetWrittenVersion(written, QString::fromStdWString(product));
    }
    prepared->CloseStep(result, saveIsFailure(result));

    // Only a successful save over the project's own file changes what the project says of
    // that file; after a failed one the file on disk is still the old one (the sink keeps
    // it), so the file type and the saved time go back as well.
    if ((flags & sfOwnFile) && !saveIsFailure(result)) {
        if (!IsTemplateCode(sourceFileType))
            source.VersionInfo().SetFileType(code, ttNone);
        source.SetModifiedDate(now, true);
    } else {
        if (!IsTemplateCode(sourceFileType))
            source.VersionInfo().SetFileType(sourceFileType, ttNone);
        source.SetModifiedDate(keptTime, hadTime);
    }
    return result;
}

void CSaveProjectCommand::RemoveFlaggedSubCharts(CProject &project)
{
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    for (const XPtr<XObj> &scenarioObject : IteratedObjects(scenarios.Get())) {
        auto *scenario = dynamic_cast<XChScenario *>(scenarioObject.Get());
        if (!scenario)
            continue;
        XPtr<XIterator> charts;
        scenario->GetCharts(&charts);
        for (const XPtr<XObj> &chartObject : IteratedObjects(charts.Get())) {
            CDataUnknown *data = chartObject->AsDataUnknown();
            auto *chart = data ? data->AsChart() : nullptr;
            if (!chart)
                continue;
            // Look again from the start of the refreshed list after every deletion; a
            // deletion that does not take stops the walk.
            for (XPtr<XObj> flagged = saveFlaggedSubChartOf(*chart); flagged;) {
                project.ExecuteCommand(XCommand(flagged.Get()));
                XPtr<XObj> next = saveFlaggedSubChartOf(*chart);
                if (next.Get() == flagged.Get())
                    break;
                flagged = next;
            }
        }
    }
}

void CSaveProjectCommand::DropIncompatibleFormulas(CProject &project, int version)
{
    std::vector<XPtr<XObj>> incompatible;
    XPtr<XIterator> fieldDefs;
    project.GetFieldDefs(&fieldDefs);
    for (const XPtr<XObj> &object : IteratedObjects(fieldDefs.Get())) {
        CFieldDef *fieldDef = CFieldDef::Of(object.Get());
        CFormula6 formula(CFormula6::AllMembers);
        if (fieldDef && fieldDef->GetKind() == 3 && fieldDef->GetFormula(formula) &&
            !XCompatibleFormula(&formula, version))
            incompatible.push_back(object);
    }
    if (incompatible.empty())
        return;
    project.OpenStep(0, 0, false);
    for (const XPtr<XObj> &object : incompatible) {
        XPropAuto<CFieldDefStyleProp> plain(CFieldDefStyle::mOwner);
        plain.m_owner = 1;
        project.ExecuteCommand(XCommand(object.Get(), &plain));
    }
    project.CloseStep(0, false);
}

} // namespace kvx
