#pragma once
// Two engine-built projects of generated organisations (boxes that show their fields, among
// them a text Department and a money Salary) for the find engine's tests, given named fields
// through the engine's own edits: the first a text Head, a number Rank, a money Pay, a date
// Hired and a picture Portrait; the second a text Head and a text Rank.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/fuzz/FuzzProject.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/Find/ProviderFieldDefs.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"
#include "TestChartApp.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kvx::test {

class CFieldProject
{
public:
    CFieldProject(CTestChartApp &app, const std::vector<std::pair<QString, std::int32_t>> &fields)
    {
        project = CProject::MakeProject(&app);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 6);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        built = generator->Build() == COrgGenerator::EBuild::Built;
        for (const auto &[name, schema] : fields)
            Add(name, schema);
    }
    ~CFieldProject()
    {
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CFieldProject(const CFieldProject &) = delete;
    CFieldProject &operator=(const CFieldProject &) = delete;

    /// A new field definition named `name` of `schema` (category in bits 8 to 15, type low).
    XChFieldDef *Add(const QString &name, std::int32_t schema)
    {
        CDoingScope step(project.Get());
        XPtr<XChFieldDef> made;
        project->NewFieldDef(&made, -1);
        auto *own = dynamic_cast<CFieldDef *>(made.Get());
        if (!own)
            return nullptr;
        own->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        XVariant text;
        text.SetText(name);
        own->SetValue(text);
        fields[name] = made;
        return made.Get();
    }
    /// The project's first definition named `name`.
    XChFieldDef *Field(const char *name) const
    {
        return nsFind::CProviderFieldDefs(project.Get()).ByName(QString::fromLatin1(name));
    }

    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    std::map<QString, XPtr<XChFieldDef>> fields;
    bool built = false;
};

struct CFindTestProjects
{
    // Schemas: 0x101 general text, 0x904 number, 0xA03 money, 0x806 date, 0xC05 picture.
    CTestChartApp app;
    CFieldProject first{app,
                        {{QStringLiteral("Head"), 0x101},
                         {QStringLiteral("Rank"), 0x904},
                         {QStringLiteral("Pay"), 0xA03},
                         {QStringLiteral("Hired"), 0x806},
                         {QStringLiteral("Portrait"), 0xC05}}};
    CFieldProject second{app,
                         {{QStringLiteral("Head"), 0x101}, {QStringLiteral("Rank"), 0x101}}};
};

} // namespace kvx::test
