#include "ZentrelClient/View/ProjectContentsPage.h"

#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "ZentrelClient/Texts/ProjectPropsTexts.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

CProjectContentsPage::CProjectContentsPage(XProject *project)
    : CExtPropertyPage(0, projectPropsString(nmProjectPropsText::kContentsTab))
    , m_names(ChartNamesOf(project))
{}

QStringList CProjectContentsPage::ChartNamesOf(XProject *project)
{
    QStringList names;
    XPtr<XChScenario> scenario = FirstScenarioOf(project);
    XPtr<XIterator> charts;
    if (scenario)
        scenario->GetCharts(&charts);
    if (!charts)
        return names;
    charts->xiRestart();
    for (XPtr<XObj> each; charts->Next(each);) {
        auto *chart = dynamic_cast<XChart *>(each.Get());
        auto *object = dynamic_cast<XObject *>(each.Get());
        if (chart && !(object && object->IsDeleted()))
            names << ChartNameOf(chart);
    }
    return names;
}

void CProjectContentsPage::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *column = new QVBoxLayout(this);
    auto *label = new QLabel(projectPropsString(nmProjectPropsText::kChartsLabel), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("charts"));
    m_list->addItems(m_names);
    label->setBuddy(m_list);
    column->addWidget(label);
    column->addWidget(m_list);
}

} // namespace kvx
