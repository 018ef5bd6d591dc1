#include "Corvalin/Boundary/NewProjectContent.h"

#include "Corvalin/Boundary/ItemProperty.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/ProjectCopy.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/SetBoxDesigns.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/EngineStrings.h"
#include "Corvalin/Model/FileVersion.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/StarterChart.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Model/XVersion.h"

namespace kvx {

namespace {

/// The title subtitle of a new chart and the header one that takes the same look.
constexpr int newContentTitleIndex = 2;
constexpr int newContentHeaderIndex = 0;
/// The command kind that records a list of objects as changed by the running step.
constexpr int newContentRecordCommand = 15;

XObj *newContentObj(XProject *project)
{
    return project;
}

XPtr<XChart> newContentChartOf(XChSubChart *subChart)
{
    XPtr<XChart> chart;
    if (CSubChart *own = CSubChart::Of(subChart))
        own->GetChart(&chart);
    return chart;
}

struct NewContentLook
{
    CProject *project;
    XProperty *look;
};

void applyNewContentLook(XChPosition *box, void *data)
{
    auto *given = static_cast<NewContentLook *>(data);
    given->project->ExecuteCommand(XCommand(static_cast<XObj *>(box), given->look));
}

} // namespace

int ChartFileTypeOf(int fileType)
{
    if (fileType <= 0)
        return fileType;
    return fileType - (fileType - 1) % 4;
}

void CopyWholeProject(CProject &project, XProject *source)
{
    CProjectCopy copy(static_cast<XChProject *>(&project));
    copy.CopyFromProject(source);
    project.VersionInfo().SetFileType(currentFileTypes[0], -1);
    project.GetVersion()->SetVersionText1(QString());
    project.GetVersion()->SetVersionText2(QString());
    project.VersionInfo().SetProductName(QString());
}

CNewProjectContent::CNewProjectContent(CProject &project, XIFHolder *host,
                                       XProject *templateProject, int templateType)
    : m_project(project)
    , m_host(host)
    , m_template(templateProject)
    , m_templateType(templateProject ? templateType : -1)
{}

int CNewProjectContent::Build()
{
    m_project.BeginBatch();
    if (m_template && m_templateType == 0) {
        // The template is read as a stored form: nothing gets starting designs of its own.
        CDataHolder::ReadingScope reading(m_project);
        m_project.Clear();
        CopyWholeProject(m_project, m_template);
    } else if (m_template && m_templateType == 1) {
        buildFromBoxDesignTemplate();
    } else {
        buildDefaultContent();
    }
    finishFile();
    // The end of a failed batch reports a failure of its own; a builder's code is the one to
    // answer.
    const int ended = m_project.EndBatch();
    return IsResultSuccess(ended) || IsResultSuccess(m_builderResult) ? ended : m_builderResult;
}

void CNewProjectContent::buildDefaultContent()
{
    addFieldDefinition(0x702, etNameField);
    addFieldDefinition(0x601, etTitleField);
    XPtr<XChSubChart> subChart =
        m_template && m_templateType == 2 ? buildStarterChart() : addChart();
    recordFieldDefinitions();
    if (!subChart)
        return;
    addTitle(subChart.Get());
    XPtr<XChart> chart = newContentChartOf(subChart.Get());
    if (CChart *made = CChart::Of(chart.Get()))
        made->SetNewlyCreated();
    kvxutils::SetBoxDesigns(subChart.Get(), nullptr, nullptr, false);
}

void CNewProjectContent::buildFromBoxDesignTemplate()
{
    m_project.Clear();
    CopyWholeProject(m_project, m_template);
    XPtr<XChSubChart> subChart = addChart();
    XPtr<XChart> chart = subChart ? newContentChartOf(subChart.Get()) : XPtr<XChart>();
    if (!chart)
        return;
    // The chart makes the designs of these levels when they are missing.
    for (int level : {-1, 0, 1}) {
        XPtr<XChBoxDesign> design;
        chart->GetBoxDesign(level, &design);
    }
    addTitle(subChart.Get());
    applyTemplateBoxDesign(chart.Get());
}

void CNewProjectContent::addFieldDefinition(std::int32_t schema, std::uint32_t nameTextId)
{
    XPtr<XChFieldDef> field;
    if (m_project.NewFieldDef(&field, -1) == -1 || !field)
        return;
    XObj *target = static_cast<XObj *>(field.Get());
    XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mSchema | CFieldDefStyle::mOwner);
    style.m_schema = schema;
    style.m_owner = 1;
    m_project.ExecuteCommand(XCommand(target, static_cast<XProperty *>(&style)));
    XVariant name;
    name.SetText(EngineString(nameTextId));
    m_project.ExecuteCommand(XCommand(target, name));
    const int id = static_cast<int>(field->GetId());
    // The tree's directory shows the field (the staging area shows the tree's columns until
    // its own are chosen); the Search panel's stays empty, so a new chart has no search
    // defined.
    XPtr<XChIndex> tree;
    if (m_project.Document().BuiltInIndex(2, &tree, true) && tree)
        tree->AddField(nullptr, id, nullptr);
}

XPtr<XChSubChart> CNewProjectContent::addChart()
{
    XPtr<XChScenario> scenario;
    if (m_project.Creation().NewScenarioWithChart(&scenario) == -1 || !scenario)
        return {};
    XPtr<XIterator> charts;
    scenario->GetCharts(&charts);
    XPtr<XObj> first;
    if (!charts || !charts->Next(first) || !first)
        return {};
    XPtr<XChart> chart(first.Get());
    XPtr<XChSubChart> subChart;
    if (!chart || !chart->GetChartSubChart(&subChart))
        return {};
    return subChart;
}

XPtr<XChSubChart> CNewProjectContent::buildStarterChart()
{
    IStarterChartBuilder *builder = StarterChartBuilder();
    if (!builder)
        return addChart(); // no template builder in this program: a plain first chart
    XPtr<XChSubChart> subChart;
    m_builderResult = builder->BuildStarterChart(&m_project, m_template, &subChart);
    if (!IsResultSuccess(m_builderResult))
        m_project.SetResult(m_builderResult, false);
    return subChart;
}

void CNewProjectContent::recordFieldDefinitions()
{
    XPtr<XIterator> fields;
    m_project.GetFieldDefs(&fields);
    if (!fields)
        return;
    m_project.ExecuteCommand(XCommand(newContentRecordCommand, static_cast<XObj *>(fields.Get()),
                                      newContentObj(&m_project)));
}

void CNewProjectContent::addTitle(XChSubChart *subChart)
{
    XPtr<XObj> title;
    if (!subChart->GetTitle(newContentTitleIndex, &title) || !title || !title->AsDataUnknown())
        return;
    XPropAuto<CTextStyleProp> style;
    title->AsDataUnknown()->GetProp(&style, false);
    QString text = EngineString(etNewChartTitle);
    if (XRichText *richText = m_host ? m_host->getRichText() : nullptr) {
        // The builder styles the text and hands back the look it gave it.
        richText->SetTextW(text, style);
        QString built;
        richText->GetRichTextAndRelease(style, built);
        text = built;
    }
    auto setLook = [this, &style](XObj *subtitle) {
        const int former = m_project.Document().DocumentMode();
        m_project.Document().StoreDocumentMode(2); // the look becomes the design's too
        m_project.ExecuteCommand(XCommand(subtitle, static_cast<XProperty *>(&style)));
        m_project.Document().StoreDocumentMode(former);
    };
    setLook(title.Get());
    XVariant value;
    value.SetText(text);
    m_project.ExecuteCommand(XCommand(title.Get(), value));
    m_project.ExecuteCommand(XCommand(title.Get(), static_cast<XProperty *>(&style)));
    XPtr<XObj> header;
    if (subChart->GetTitle(newContentHeaderIndex, &header) && header) {
        setLook(header.Get());
        m_project.ExecuteCommand(XCommand(header.Get(), static_cast<XProperty *>(&style)));
    }
}

void CNewProjectContent::applyTemplateBoxDesign(XChart *chart)
{
    XPtr<XIterator> designs;
    m_project.GetBoxDesigns(&designs);
    XPtr<XObj> first;
    if (!designs || !designs->Next(first) || !first)
        return;
    CBoxDesign *templateDesign = CBoxDesign::Of(first.Get());
    if (!templateDesign)
        return;
    // Each entry's looks go into the same entry of the level designs; the box's own entry
    // (-1) also goes onto every box of the new chart.
    XPtr<XIterator> entries;
    templateDesign->GetLists(&entries);
    XPtr<XObj> entry;
    while (entries && entries->Next(entry)) {
        CDesignList *list = CDesignList::Of(entry.Get());
        if (!list)
            continue;
        const int fieldIndex = list->GetId();
        XPtr<XIterator> items;
        list->GetChildren(ciDesignItem, &items);
        XPtr<XObj> item;
        while (items && items->Next(item)) {
            XPtr<XProperty> look;
            if (!MakeItemProperty(item.Get(), &look))
                continue;
            for (int level : {-1, 0, 1})
                setLevelLook(chart, level, fieldIndex, look.Get());
            if (fieldIndex == -1) {
                // A box-design template holds no boxes: the boxes are the new chart's.
                NewContentLook apply{&m_project, look.Get()};
                m_project.Walks().ForEachBoxPosition(&applyNewContentLook, &apply);
            }
        }
    }
    // The copy no longer holds the template's design.
    m_project.ExecuteCommand(XCommand(first.Get()));
}

void CNewProjectContent::setLevelLook(XChart *chart, int level, int fieldIndex, XProperty *look)
{
    XPtr<XChBoxDesign> design;
    auto *levelDesign =
        chart->GetBoxDesign(level, &design) && design ? CBoxDesign::Of(design.Get()) : nullptr;
    XPtr<CDesignList> list = levelDesign ? levelDesign->EnsureList(fieldIndex) : nullptr;
    XPtr<CDesignItem> item = list ? list->EnsureItem(look->GetPropId()) : nullptr;
    if (item)
        m_project.ExecuteCommand(XCommand(static_cast<XObject *>(item.Get()), look));
}

void CNewProjectContent::finishFile()
{
    XChartApp *app = m_host ? m_host->getApp() : nullptr;
    if (IReportsManager *reports = app ? app->GetReportsManager() : nullptr)
        reports->UpdateReports(&m_project, false);
    if (XUserInfo *user = m_host ? m_host->getUserInfo() : nullptr) {
        QString name;
        QString email;
        user->CurrentUser(name);
        user->DefaultUserEmail(email);
        m_project.GetVersion()->AddAuthor(name, email);
    }
    // A project made from a template is a chart file of the template's generation.
    CProject *templateProject = ProjectObject(m_template);
    const int fileType = templateProject
                             ? ChartFileTypeOf(templateProject->VersionInfo().FileType())
                             : currentFileTypes[0];
    m_project.VersionInfo().SetFileType(fileType, -1);
    m_project.GetVersion()->SetVersionText1(QString());
    m_project.GetVersion()->SetVersionText2(QString());
    m_project.VersionInfo().SetProductName(QString());
}

} // namespace kvx
