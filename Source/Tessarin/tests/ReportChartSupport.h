#pragma once
// A generated organisation in a project served by the chart library's host services, with a
// few field definitions, for the tests of the report wrappers and of old report blocks; and
// a field map that numbers field definitions as a version 4.1 writer does (here by their id,
// with the fields it is told to leave out unnumbered).

#include "ChartTestSupport.h"
#include "Corvalin/Annotations/Report.h"
#include "Corvalin/Model/DoingScope.h"
#include "Smorvale/Expression/ExprFieldMap.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Tessarin/Outputs/ZTHostHolder.h"

#include <memory>
#include <set>
#include <vector>

namespace kvx::test {

struct CReportChart
{
    CZTHostHolder host;
    XPtr<CProject> project = CProject::MakeProject(&host);
    std::unique_ptr<COrgGenerator> generator;
    bool built = false;

    explicit CReportChart(int boxes = 3)
    {
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes, COrgGenerator::defaultSeed);
        built = generator->Build() == COrgGenerator::EBuild::Built;
    }
    ~CReportChart()
    {
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CReportChart(const CReportChart &) = delete;
    CReportChart &operator=(const CReportChart &) = delete;

    /// A new field definition named `name` of field type `type` (4: amount), in a step.
    XPtr<XChFieldDef> NewField(const char *name, std::int32_t type = 1)
    {
        CDoingScope step(project.Get());
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return XPtr<XChFieldDef>();
        field->SetFieldValue(CFieldDef::tagSchema, &type, 0);
        XVariant text;
        text.SetText(QString::fromLatin1(name));
        field->SetValue(text);
        return made;
    }
    /// The project's reports, in order.
    std::vector<CReport *> Reports()
    {
        std::vector<CReport *> out;
        XPtr<XIterator> all;
        project->GetReports(&all);
        if (!all)
            return out;
        all->Reset();
        XPtr<XObj> next;
        while (all->Next(next))
            out.push_back(dynamic_cast<CReport *>(next.Get()));
        return out;
    }
    int Undo() { return project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr)); }
};

/// Numbers every field definition by its id, except those it is told to leave out.
class CIdFieldMap final : public expression::IFieldMap
{
public:
    int GetFieldIndex(XObj *fieldDef) override
    {
        XChFieldDef *field = fieldDef ? fieldDef->AsFieldDef() : nullptr;
        if (!field || unnumbered.count(field))
            return -1;
        return int(field->GetId());
    }
    bool FindFieldType(XObj *, int &) override { return false; }
    bool FindVariableKind(std::int32_t, std::int32_t &) override { return false; }

    std::set<const XChFieldDef *> unnumbered;
};

} // namespace kvx::test
