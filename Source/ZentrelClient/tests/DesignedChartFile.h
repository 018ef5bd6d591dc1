#pragma once
// A generated organisation in the new chart's design written to a chart file by the engine,
// with the full names its boxes show, and the text of a PDF as the PDF tools break it: what
// the tests of the program's prints and exports read back.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Corvalin/tests/support/OrgFields.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <cstdint>

namespace kvx::test::DesignedChartFile {

/// The value of field `field` a box's person shows; empty when it has none.
inline QString valueOf(CPosition *box, int field)
{
    XPtr<XChPerson> person;
    if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
        return {};
    auto *own = dynamic_cast<CPerson *>(person.Get());
    XPtr<XObj> held;
    if (!own || !own->GetFieldValue(field, &held))
        return {};
    auto *value = dynamic_cast<XObject *>(held.Get());
    XVariant text;
    return value && value->GetValueWatched(text) ? text.GetText() : QString();
}

/// A generated organisation of `boxes` boxes (a plain tree) in the new chart's design, every
/// box showing its person's full name, title and department; written by the engine to `path`.
/// The full names the boxes show, the top box first; none when it could not be made or
/// written.
inline QStringList writeOrganisation(const QString &path, int boxes, std::uint32_t seed)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    QStringList names;
    {
        COrgGenerator generator(*project, boxes, seed);
        generator.SetShape(COrgGenerator::EShape::PlainTree);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        const bool built = generator.Build() == COrgGenerator::EBuild::Built;
        EXPECT_TRUE(built);
        if (built) {
            const int name =
                int(generator.Fields().Fields()[COrgFields::designedNameField]->GetId());
            for (CPosition *box : generator.Boxes())
                names.append(valueOf(box, name));
        }
        const std::wstring wide = path.toStdWString();
        if (!built || names.contains(QString()) ||
            XSaveProjectFile(static_cast<XChProject *>(project.Get()), wide.c_str(), ftCurrentChart,
                             false) != 0)
            names.clear();
    }
    project->ClearHistory(true, true);
    project->Detach();
    return names;
}

/// A text with every run of white space as one blank, as the PDF tools break lines in boxes.
inline QString oneLine(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).replace(blanks, QStringLiteral(" "));
}

} // namespace kvx::test::DesignedChartFile
