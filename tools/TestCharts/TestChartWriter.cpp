#include "TestChartWriter.h"

#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QFile>

namespace kvx::test {
namespace {

/// The value of field `field` a box's person shows; empty when it has none.
QString testChartValue(CPosition *box, int field)
{
    XPtr<XChPerson> person;
    if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
        return QStringLiteral("");
    auto *own = dynamic_cast<CPerson *>(person.Get());
    XPtr<XObj> held;
    if (!own || !own->GetFieldValue(field, &held))
        return QStringLiteral("");
    auto *value = dynamic_cast<XObject *>(held.Get());
    XVariant text;
    const QString shown = value && value->GetValueWatched(text) ? text.GetText() : QString();
    return shown.isNull() ? QStringLiteral("") : shown;
}

int testChartLevel(CPosition *box)
{
    int level = 0;
    for (CPosition *at = box; at && at->IsRecordBox(); at = at->ParentBox())
        ++level;
    return level;
}

} // namespace

QStringList STestChartResult::Names() const
{
    QStringList names;
    for (const STestChartBox &box : boxes)
        names.append(box.name);
    return names;
}

STestChartResult writeTestChart(const QString &path, const STestChart &chart)
{
    STestChartResult result;
    if (chart.boxes < 1) {
        result.error = QStringLiteral("a chart needs at least one box");
        return result;
    }
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    if (!project || !project->Attach()) {
        result.error = QStringLiteral("no project");
        return result;
    }
    {
        COrgGenerator generator(*project, chart.boxes, chart.seed);
        generator.SetShape(chart.shape);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetWithPersons(chart.fields);
        const COrgGenerator::EBuild built = generator.Build();
        if (built != COrgGenerator::EBuild::Built) {
            result.error = QStringLiteral("the organisation was not built (%1)").arg(int(built));
        } else {
            const int name =
                int(generator.Fields().Fields()[COrgFields::designedNameField]->GetId());
            for (CPosition *box : generator.Boxes())
                result.boxes.push_back(
                    {box->GetID(), testChartLevel(box), testChartValue(box, name)});
            // The writer is given a path where no older file is in the way.
            QFile::remove(path);
            const std::wstring wide = path.toStdWString();
            const int saved = XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                               wide.c_str(), chart.fileType, false);
            if (saved != 0)
                result.error = QStringLiteral("the engine's writer answered %1").arg(saved);
        }
    }
    project->ClearHistory(true, true);
    project->Detach();
    if (!result.error.isEmpty())
        result.boxes.clear();
    return result;
}

QStringList writeOrganisation(const QString &path, int boxes, std::uint32_t seed, int fileType)
{
    STestChart chart;
    chart.boxes = boxes;
    chart.seed = seed;
    chart.fileType = fileType;
    return writeTestChart(path, chart).Names();
}

} // namespace kvx::test
