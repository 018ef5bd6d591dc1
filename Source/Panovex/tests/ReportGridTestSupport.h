#pragma once
// What the report grid's tests share: a designed organisation of a chosen shape (every box
// showing its fields) in a project of an application object, its people's values written as
// the engine's commands write them, standard reports saved the way the report wizard saves
// them, a grid that fills while hidden, and the grid read back cell by cell.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/ChartView/XARObjList.h"
#include "Panovex/Reports/ReportCtrl.h"
#include "ReportTestChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/ReportWrap.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace kvx::test::report_grid {

/// The grid's cells from row and column 2 on, row by row; the header texts first.
using Table = std::vector<std::vector<QString>>;

class CGridChart
{
public:
    explicit CGridChart(int boxes, COrgGenerator::EShape shape)
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        generator->SetShape(shape);
        generator->SetChartCount(1);
        built = generator->Build() == COrgGenerator::EBuild::Built;
    }
    ~CGridChart()
    {
        grids.clear();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CGridChart(const CGridChart &) = delete;
    CGridChart &operator=(const CGridChart &) = delete;

    const std::vector<CPosition *> &Boxes() const { return generator->Boxes(); }
    XObj *Chart() const { return static_cast<XDataUnknown *>(generator->Charts().front()); }
    /// The designed fields: 0 the name, 1 the title, 2 the department.
    CFieldDef *Field(int index) const { return generator->Fields().Fields()[std::size_t(index)]; }
    /// The first field of the type (1 text, 3 money, 4 amount).
    CFieldDef *FieldOfType(int type) const
    {
        for (CFieldDef *field : generator->Fields().Fields())
            if (field->FieldType() == type)
                return field;
        return nullptr;
    }
    static XChPerson *PersonOf(CPosition *box)
    {
        XPtr<XChPerson> person;
        return box && box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
    }
    /// Writes `value` into the field of the person of `box` as the engine's command does.
    bool SetValue(CPosition *box, CFieldDef *field, const XVariant &value)
    {
        XChPerson *person = PersonOf(box);
        CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
        CPerson *own = data ? data->AsPerson() : nullptr;
        XPtr<XObj> held;
        if (!own || !field || !own->GetFieldValue(field->CDataTNamed::GetId(), &held) || !held)
            return false;
        return project->ExecuteCommand(XCommand(held.Get(), value)) == 0;
    }
    bool SetText(CPosition *box, CFieldDef *field, const QString &text)
    {
        XVariant value;
        value.SetText(text);
        return SetValue(box, field, value);
    }
    bool SetEmpty(CPosition *box, CFieldDef *field) { return SetValue(box, field, XVariant()); }
    /// The box lets go of its person, as the engine's command on its record does.
    bool LetGoOfPerson(CPosition *box)
    {
        return project->ExecuteCommand(XCommand(static_cast<XObj *>(box->Record()), XVariant())) ==
               0;
    }
    /// Gives the chart a directory of its own, so that its people without a box are listed.
    bool AddDirectory()
    {
        CChart *chart = CChart::Of(Chart());
        if (!chart)
            return false;
        CDoingScope step(project.Get());
        XPtr<XChIndex> directory;
        if (project->NewIndex(&directory) == -1 || !directory)
            return false;
        const std::int32_t id = directory->GetId();
        chart->SetFieldValue(90, &id, 0);
        return true;
    }
    /// A standard report saved as the report wizard saves it, after `define` filled it in:
    /// every level listed (all managers above, every level below) and expanded by default.
    XChReport *NewReport(const std::function<void(CReportWrap &)> &define)
    {
        XPtr<CReportWrap> wrap(new CReportWrap(project.Get(), QString()));
        wrap->m_lowRange = 5;
        wrap->m_highRange = 1;
        wrap->m_expand = 1;
        define(*wrap);
        wrap->Save(project.Get());
        return wrap->GetOriginalReport();
    }
    XPtr<CRepGroupWrap> Group(CFieldDef *field, int countDisplay = 0)
    {
        XPtr<CRepGroupWrap> group(
            new CRepGroupWrap(project.Get(), field ? rftField : rftRelationship));
        group->m_field = field;
        group->m_groupType = countDisplay;
        return group;
    }
    XPtr<CRepGroupWrap> Totals(int countDisplay = 0)
    {
        XPtr<CRepGroupWrap> group(new CRepGroupWrap(project.Get(), rftField));
        group->m_groupType = countDisplay;
        return group;
    }
    static CRepSelWrap Column(CFieldDef *field, const QString &caption = QString())
    {
        CRepSelWrap column;
        column.m_field = field;
        column.m_caption = caption;
        return column;
    }
    /// A grid over `report` in `mode` that fills while hidden.
    Report::CReportCtrl &Grid(XChReport *report, int mode)
    {
        grids.push_back(std::make_unique<Report::CReportCtrl>(report));
        Report::CReportCtrl &grid = *grids.back();
        grid.SetDisplayMode(mode);
        grid.SetFillWhileHidden(true);
        return grid;
    }
    static XPtr<CXARObjList> Selection(const std::vector<CPosition *> &boxes)
    {
        XPtr<CXARObjList> list(new CXARObjList);
        for (CPosition *box : boxes)
            list->Add(static_cast<XChPosition *>(box));
        return list;
    }
    /// The grid's header texts and cells from row and column 2 to the last written ones.
    static Table Read(Report::CReportCtrl &grid)
    {
        Table table;
        std::vector<QString> header;
        for (long column = 2; column <= grid.LastColumn(); ++column) {
            QString text;
            grid.GetHeaderText(column, text);
            header.push_back(text);
        }
        table.push_back(header);
        for (long row = 2; row <= grid.LastRow(); ++row) {
            std::vector<QString> cells;
            for (long column = 2; column <= grid.LastColumn(); ++column) {
                QString text;
                grid.GetInnerText(column, row, text);
                cells.push_back(text);
            }
            table.push_back(cells);
        }
        return table;
    }
    /// The texts of one column of the table (0 = grid column 2), without the header.
    static std::vector<QString> ColumnOf(const Table &table, std::size_t column)
    {
        std::vector<QString> texts;
        for (std::size_t row = 1; row < table.size(); ++row)
            texts.push_back(column < table[row].size() ? table[row][column] : QString());
        return texts;
    }

    CReportsTestApp app;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    std::vector<std::unique_ptr<Report::CReportCtrl>> grids;
    bool built = false;
};

} // namespace kvx::test::report_grid
