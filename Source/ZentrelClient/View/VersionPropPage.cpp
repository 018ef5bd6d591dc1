#include "ZentrelClient/View/VersionPropPage.h"

#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartBoxCount.h"
#include "Corvalin/Persons/Person.h"
#include "Panovex/DialogParts/SilentEdit.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/Texts/ProjectPropsTexts.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace kvx {
namespace {

using namespace nmProjectPropsText;

/// Calls `each` with every object of `list` that is not marked deleted (still in the undo
/// history).
void forLive(XIterator *list, const std::function<void(XObj *)> &each)
{
    if (!list)
        return;
    list->xiRestart();
    for (XPtr<XObj> object; list->Next(object);) {
        auto *named = dynamic_cast<XObject *>(object.Get());
        if (object && !(named && named->IsDeleted()))
            each(object.Get());
    }
}

QString nameOf(XObj *object)
{
    auto *named = dynamic_cast<XObject *>(object);
    if (!named || !named->HasName())
        return projectPropsString(kInvalidName);
    XVariant name;
    named->GetDisplayName(name);
    return name.GetText();
}

int idOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

} // namespace

CVersionPropPage::CVersionPropPage(XProject *project)
    : CExtPropertyPage(0, projectPropsString(kContentsTab))
    , m_project(project)
{}

QString CVersionPropPage::ChartRowText(const QString &name, long boxes, long subCharts)
{
    QString text = name + projectPropsString(kBoxesFormat).arg(boxes);
    if (subCharts == 1)
        return text + QLatin1Char(')');
    return text + projectPropsString(kSubChartsFormat).arg(subCharts);
}

QString CVersionPropPage::ChartRowOf(XChart *chart)
{
    long subCharts = 0;
    if (auto *own = dynamic_cast<CChart *>(chart)) {
        XPtr<XIterator> list;
        own->GetSubCharts(&list);
        if (list) {
            list->xiRestart();
            subCharts = list->Count();
        }
    }
    return ChartRowText(nameOf(chart), kvxutils::GetChartBoxCount(chart, true), subCharts);
}

QTreeWidgetItem *CVersionPropPage::addSection(std::uint32_t title, const QStringList &rows)
{
    auto *section = new QTreeWidgetItem(m_tree, QStringList{projectPropsString(title)});
    for (const QString &row : rows)
        new QTreeWidgetItem(section, QStringList{row});
    section->setExpanded(true);
    return section;
}

void CVersionPropPage::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *column = new QVBoxLayout(this);
    m_scenarioLabel = new QLabel(projectPropsString(kScenarioLabel), this);
    m_scenarios = new QComboBox(this);
    m_scenarios->setObjectName(QStringLiteral("scenarios"));
    m_scenarioLabel->setBuddy(m_scenarios);
    column->addWidget(m_scenarioLabel);
    column->addWidget(m_scenarios);
    auto *counts = new QFormLayout;
    m_recordsEdit = new nmZTUI::Edit::CSilentEdit(this);
    m_orphansEdit = new nmZTUI::Edit::CSilentEdit(this);
    for (QLineEdit *edit : {m_recordsEdit, m_orphansEdit}) {
        edit->setReadOnly(true);
        edit->setFrame(false);
    }
    m_recordsEdit->setObjectName(QStringLiteral("records"));
    m_orphansEdit->setObjectName(QStringLiteral("orphans"));
    counts->addRow(projectPropsString(kRecordsLabel), m_recordsEdit);
    counts->addRow(projectPropsString(kOrphansLabel), m_orphansEdit);
    column->addLayout(counts);
    column->addWidget(new QLabel(projectPropsString(kContentsLabel), this));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("contents"));
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setDragEnabled(false);
    column->addWidget(m_tree, 1);
    m_charts = addSection(kChartsSection, {});

    auto *project = dynamic_cast<XChProject *>(m_project);
    if (project) {
        // The choice sorts by name; the project's first scenario is the one shown first.
        XPtr<XIterator> scenarios;
        project->GetScenarios(&scenarios);
        int first = -1;
        forLive(scenarios.Get(), [&](XObj *scenario) {
            if (first == -1)
                first = idOf(scenario);
            m_scenarios->addItem(nameOf(scenario), idOf(scenario));
        });
        m_scenarios->model()->sort(0);
        m_scenarios->setCurrentIndex(m_scenarios->findData(first));
        if (m_scenarios->count() == 1) {
            m_scenarioLabel->hide();
            m_scenarios->hide();
        }
        FillScenario(first);

        const auto names = [](XIterator *list, bool skipPredefined) {
            QStringList rows;
            forLive(list, [&](XObj *object) {
                auto *report = dynamic_cast<CReport *>(object);
                if (!(skipPredefined && report && report->IsPredefined()))
                    rows << nameOf(object);
            });
            return rows;
        };
        XPtr<XIterator> indexes, profiles, reports;
        project->GetIndexes(&indexes);
        project->GetProfiles(&profiles);
        project->GetReports(&reports);
        if (const QStringList rows = names(indexes.Get(), false); !rows.isEmpty())
            addSection(kDirectoriesSection, rows);
        if (const QStringList rows = names(profiles.Get(), false); !rows.isEmpty())
            addSection(kProfilesSection, rows);
        if (const QStringList rows = names(reports.Get(), true); !rows.isEmpty())
            addSection(kReportsSection, rows);
    }
    m_recordsEdit->setText(m_records);
    m_orphansEdit->setText(m_orphans);
    connect(m_scenarios, &QComboBox::activated, this, &CVersionPropPage::onScenarioChosen);
}

void CVersionPropPage::FillScenario(int scenarioId)
{
    XPtr<XChScenario> scenario;
    auto *project = dynamic_cast<XChProject *>(m_project);
    if (!project || !project->GetScenario(scenarioId, &scenario) || !scenario || !m_charts)
        return;
    qDeleteAll(m_charts->takeChildren());
    XPtr<XIterator> charts;
    scenario->GetCharts(&charts);
    forLive(charts.Get(), [this](XObj *object) {
        if (auto *chart = dynamic_cast<XChart *>(object))
            new QTreeWidgetItem(m_charts, QStringList{ChartRowOf(chart)});
    });
    m_charts->setExpanded(true);
    long records = 0;
    long orphans = 0;
    XPtr<XIterator> persons;
    scenario->GetPersons(&persons);
    forLive(persons.Get(), [&](XObj *object) {
        ++records;
        auto *person = dynamic_cast<CPerson *>(object);
        XPtr<XIterator> list;
        if (person)
            person->GetRecords(&list);
        if (list)
            list->xiRestart();
        if (!list || list->Count() == 0)
            ++orphans;
    });
    m_records = QString::number(records);
    m_orphans = QString::number(orphans);
}

void CVersionPropPage::onScenarioChosen(int index)
{
    if (index < 0)
        return;
    FillScenario(m_scenarios->itemData(index).toInt());
    m_recordsEdit->setText(m_records);
    m_orphansEdit->setText(m_orphans);
}

QStringList CVersionPropPage::TopRows() const
{
    QStringList rows;
    for (int at = 0; m_tree && at < m_tree->topLevelItemCount(); ++at)
        rows << m_tree->topLevelItem(at)->text(0);
    return rows;
}

QStringList CVersionPropPage::RowsUnder(const QString &title) const
{
    QStringList rows;
    for (int at = 0; m_tree && at < m_tree->topLevelItemCount(); ++at) {
        QTreeWidgetItem *section = m_tree->topLevelItem(at);
        if (section->text(0) != title)
            continue;
        for (int child = 0; child < section->childCount(); ++child)
            rows << section->child(child)->text(0);
    }
    return rows;
}

} // namespace kvx
