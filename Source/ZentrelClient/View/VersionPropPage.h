#pragma once
// CVersionPropPage: the "Contents" page of the project properties sheet, a read-only survey
// of what the project holds: for the scenario chosen (the choice is hidden when the project
// has one scenario) its charts with their box and sub-chart counts and the number of its
// persons and of those without a record; then the project's directories, profiles and
// reports (not the predefined ones). It changes nothing.

#include "Panovex/Dialogs/ExtPropertyPage.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvx {

class XChart;
class XProject;

class CVersionPropPage final : public CExtPropertyPage
{
public:
    explicit CVersionPropPage(XProject *project);

    /// The text of a chart's row: "Sales (Boxes:12, Sub-charts:3)", the sub-charts left out
    /// for a chart of exactly one.
    static QString ChartRowText(const QString &name, long boxes, long subCharts);
    /// The row of `chart` as the page lists it.
    static QString ChartRowOf(XChart *chart);

    /// Fills the charts and the counts of the scenario with id `scenario`; nothing changes for
    /// an id that finds none.
    void FillScenario(int scenario);

    const QString &Records() const { return m_records; }
    const QString &Orphans() const { return m_orphans; }
    QTreeWidget *Tree() const { return m_tree; }
    QComboBox *ScenarioChoice() const { return m_scenarios; }
    /// The texts of the children of the top-level row `title`; empty when there is none.
    QStringList RowsUnder(const QString &title) const;
    /// The texts of the top-level rows.
    QStringList TopRows() const;

protected:
    void OnInitDialog() override;

private:
    void onScenarioChosen(int index);
    QTreeWidgetItem *addSection(std::uint32_t title, const QStringList &rows);

    XProject *m_project;
    QString m_records;
    QString m_orphans;
    QComboBox *m_scenarios = nullptr;
    QLabel *m_scenarioLabel = nullptr;
    QLineEdit *m_recordsEdit = nullptr;
    QLineEdit *m_orphansEdit = nullptr;
    QTreeWidget *m_tree = nullptr;
    QTreeWidgetItem *m_charts = nullptr;
};

} // namespace kvx
