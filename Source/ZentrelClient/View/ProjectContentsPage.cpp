#include "ZentrelClient/View/ProjectContentsPage.h"

#include "Smorvale/Model/ProjectCharts.h"
#include "Smorvale/Model/XChChart.h"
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
    for (const XPtr<XChart> &chart : LiveChartsOf(project))
        names << ChartNameOf(chart.Get());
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
