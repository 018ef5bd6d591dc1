#pragma once
// A generated organisation in a real project (bare or in the new chart's design), and the main
// sub-chart of its first chart, for the chart library's tests. The project is taken apart
// (history first) when the holder goes.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Project/Project.h"
#include "OrgDesign.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kvx::test {

struct CGeneratedChart
{
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    bool built = false;

    /// In the designed form (`design`) the boxes show their persons' fields: the persons are
    /// made whatever `withPersons` says, in a project of the designed form's host.
    explicit CGeneratedChart(int boxes,
                             COrgGenerator::EShape shape = COrgGenerator::EShape::Organisation,
                             bool withPersons = false,
                             std::uint32_t seed = COrgGenerator::defaultSeed,
                             COrgGenerator::EDesign design = COrgGenerator::EDesign::Bare)
    {
        const bool designed = design != COrgGenerator::EDesign::Bare;
        project = designed ? CProject::MakeProject(&COrgDesign::Host()) : CProject::MakeProject();
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes, seed);
        generator->SetWithPersons(withPersons || designed);
        generator->SetShape(shape);
        generator->SetDesign(design);
        built = generator->Build() == COrgGenerator::EBuild::Built;
        if (!built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&subChart))
            built = false;
    }
    ~CGeneratedChart()
    {
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    /// A new field definition of the project with the schema word `schema` and the name
    /// `name`, made inside the caller's step; its id, -1 when none was made.
    int NewFieldDef(std::int32_t schema, const char *name)
    {
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        auto *field = dynamic_cast<CFieldDef *>(made.Get());
        if (!field)
            return -1;
        field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        XVariant text;
        text.SetText(QString::fromLatin1(name));
        field->SetValue(text);
        return field->GetId();
    }
    CGeneratedChart(const CGeneratedChart &) = delete;
    CGeneratedChart &operator=(const CGeneratedChart &) = delete;
};

/// One position as a model change hands it to the view: an iterator over it, which keeps no
/// reference on it.
inline XIter<XChPosition> OnePositionList(XChPosition *position)
{
    XPtr<CStdListIterator> list(new CStdListIterator);
    list->append(position);
    list->xiRestart();
    return XIter<XChPosition>(static_cast<XIterator *>(list.Get()));
}

} // namespace kvx::test
