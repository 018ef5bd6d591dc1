// A chart template whose field "Cost_Center" finds no partner, applied to a document's chart
// with its field matching: the user makes the field new in "Map Fields", and the field comes
// and goes with the template, each chart taking it as one step of the document.

#include "ModelTestSupport.h"
#include "ChartTemplateTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/FieldMapping/DstFieldList.h"
#include "Widgora/FieldMapping/MapFieldDlg.h"
#include "Widgora/FieldMapping/SrcFieldList.h"
#include "ZentrelClient/Document/ChartTemplateApply.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test::TemplateMappingStepTest {

using namespace ChartTemplates;

namespace {

/// The shipped chart template with a text field "Cost_Center" added, written as a template.
bool writeCostTemplate(XChartApp *host, const QString &path)
{
    XProject *read = nullptr;
    if (XOpenProjectFile(&read, host, shipped(0).toStdWString().c_str(), 0, 0) != 0)
        return false;
    XPtr<XProject> project;
    project.Attach(read);
    auto *own = dynamic_cast<XChProject *>(project.Get());
    bool written = false;
    {
        CDoingScope step(own);
        XPtr<XChFieldDef> added;
        own->NewFieldDef(&added, -1);
        if (auto *field = dynamic_cast<CFieldDef *>(added.Get())) {
            const std::int32_t text = 0x101;
            field->SetFieldValue(CFieldDef::tagSchema, &text, 0);
            XVariant name;
            name.SetText(QStringLiteral("Cost_Center"));
            field->SetValue(name);
            written = true;
        }
    }
    written = written &&
              XSaveProjectFile(own, path.toStdWString().c_str(), ftCurrentTemplate, true) == 0;
    own->ClearHistory(true, true);
    return written;
}

std::vector<QString> fieldNames(XProject *project)
{
    std::vector<QString> names;
    XPtr<XIterator> fields;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&fields);
    XPtr<XObj> each;
    while (fields && fields->Next(each))
        if (auto *field = dynamic_cast<CFieldDef *>(each.Get()))
            names.push_back(field->NameText());
    return names;
}

/// "Cost_Center" dragged from the unmapped list below the chart's fields, then OK.
void mapCostCenterAsNew(CMapFieldDlg &dialog)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CSrcFieldList *from = dialog.SrcList();
    int row = -1;
    for (int at = 0; at < from->topLevelItemCount(); ++at)
        if (from->topLevelItem(at)->text(0) == QLatin1String("Cost_Center"))
            row = at;
    ASSERT_GE(row, 0) << "Cost_Center is offered unmapped";
    QWidget *viewport = from->viewport();
    const QPoint at = from->visualItemRect(from->topLevelItem(row)).center();
    const QRect rows = dialog.DstList()->viewport()->geometry();
    const QPoint below = viewport->mapFromGlobal(
        dialog.DstList()->mapToGlobal(QPoint(rows.center().x(), rows.bottom() + 6)));
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseMove(viewport, at + QPoint(12, 4));
    QTest::mouseMove(viewport, below);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
    ASSERT_GT(dialog.RowCount(), dialog.DstRowCount()) << "a new-field row";
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
}

} // namespace

TEST(TemplateMappingStep, TheFieldTheMappingMakesIsUndoneAndRedoneWithTheTemplate)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CModelTestApp app;
    COrgModel org(app, 20);
    ASSERT_TRUE(org.built);
    const QString costs = folder.filePath(QStringLiteral("Costs.ztxt"));
    ASSERT_TRUE(writeCostTemplate(&app, costs));
    XProject *project = org.Model().GetProject();
    const std::vector<QString> before = fieldNames(project);
    ASSERT_EQ(std::count(before.begin(), before.end(), QStringLiteral("Cost_Center")), 0);
    const long charts = long(chartsOf(project).size());
    ASSERT_GE(charts, 1);
    const long steps = org.UndoCount();

    zt::test::RecordingPrompter prompter;
    prompter.Script({zt::platform::IDOK, zt::platform::IDOK}); // each chart's field matching
    int mappings = 0;
    prompter.OnModal([&mappings](QDialog &shown) {
        auto *mapping = dynamic_cast<CMapFieldDlg *>(&shown);
        ASSERT_NE(mapping, nullptr);
        ++mappings;
        mapCostCenterAsNew(*mapping);
    });
    QWidget window;
    CChartTemplateApply apply(&window);
    apply.SetModel(&org.Model());
    ASSERT_TRUE(apply.ApplyTemplateToProject(project, costs, CChartTemplateApply::kBoxDesigns));
    EXPECT_EQ(mappings, 1) << "the later chart pairs the new field by its name";
    std::vector<QString> after = before;
    after.push_back(QStringLiteral("Cost_Center"));
    EXPECT_EQ(fieldNames(project), after) << "the new field";
    EXPECT_EQ(org.UndoCount(), steps + charts) << "one step for each chart";

    // The first chart's step made the field: undoing the template takes it back, and redoing
    // brings it back with its name.
    for (long step = 0; step < charts; ++step)
        ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(fieldNames(project), before);
    for (long step = 0; step < charts; ++step)
        ASSERT_TRUE(org.Model().Redo());
    EXPECT_EQ(fieldNames(project), after);
}

} // namespace kvx::test::TemplateMappingStepTest
