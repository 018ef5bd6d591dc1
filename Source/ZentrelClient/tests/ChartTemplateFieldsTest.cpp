// A chart template applied to a chart whose fields differ from the template's: the template's
// fields are paired with the chart's (by role and name), and the box layout the template brings
// shows the chart's paired field, not the field that happens to have the template's id.

#include "ChartTemplateTestSupport.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "ModelTestSupport.h"
#include "Panovex/Expressions/IdentifyFields.h"
#include "Smorvale/Model/XCommand.h"
#include "ZentrelClient/Document/ChartTemplateApply.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace kvx::test::ChartTemplateFieldsTest {

namespace {

/// A field the shipped chart template's box layout shows: its name, id and schema.
struct SShown
{
    QString name;
    long id = -1;
    std::int32_t schema = 0;
};

std::vector<SShown> templateShows(CModelTestApp &app, const QString &path)
{
    std::vector<SShown> shown;
    XProject *read = nullptr;
    XOpenProjectFile(&read, &app, path.toStdWString().c_str(), 0, -1);
    XPtr<XProject> project;
    project.Attach(read);
    {
        std::vector<XPtr<XChart>> charts = ChartTemplates::chartsOf(project.Get());
        if (!charts.empty())
            for (CFieldDef *field : COrgDesign::ShownFields(charts.front()->AsDataUnknown()))
                shown.push_back({field->NameText(), field->GetId(), field->Schema()});
    }
    if (auto *own = dynamic_cast<XChProject *>(project.Get()))
        own->ClearHistory(true, true);
    return shown;
}

std::set<long> shownIds(XChart *chart)
{
    std::set<long> ids;
    for (CFieldDef *field : COrgDesign::ShownFields(chart->AsDataUnknown()))
        ids.insert(field->GetId());
    return ids;
}

} // namespace

TEST(ChartTemplateFields, TheTemplatesLayoutShowsTheChartsFieldOfTheSameName)
{
    CModelTestApp app;
    const QString path = ChartTemplates::shipped(0);
    const std::vector<SShown> shows = templateShows(app, path);
    // The title field the template's boxes show.
    std::optional<SShown> found;
    for (const SShown &shown : shows)
        if (!found && shown.name == QStringLiteral("Title"))
            found = shown;
    ASSERT_TRUE(found) << "the shipped template's boxes show the title";
    const SShown moved = *found;

    // Asked and agreed, or not asked at all ("-tn"): the fields are paired either way.
    for (const std::uint32_t parts : {std::uint32_t(CChartTemplateApply::kBoxLayouts),
                                      std::uint32_t(CChartTemplateApply::kBoxLayouts |
                                                    CChartTemplateApply::kNoFieldMatching)}) {
        SCOPED_TRACE(parts);
        COrgModel org(app, 20, COrgGenerator::EShape::Organisation,
                      COrgGenerator::EDesign::Default);
        ASSERT_TRUE(org.built);
        long departmentId = -1;
        const long officeId = moved.id;
        {
            // The chart's field of the template's id is renamed, and a new field takes the name
            // the template's field has.
            CDoingScope step(org.project);
            XChFieldDef *atId = nullptr;
            if (org.project->GetFieldDef(moved.id, &atId) && atId) {
                auto *own = dynamic_cast<CFieldDef *>(atId);
                XVariant other;
                other.SetText(QStringLiteral("Renamed field"));
                own->SetValue(other);
                atId->Release();
            }
            for (CFieldDef *field : org.generator->Fields().Fields())
                if (field->NameText() == moved.name) {
                    XVariant other;
                    other.SetText(QStringLiteral("Another name"));
                    field->SetValue(other);
                }
            XPtr<XChFieldDef> made;
            org.project->NewFieldDef(&made, -1);
            auto *field = dynamic_cast<CFieldDef *>(made.Get());
            ASSERT_TRUE(field);
            field->SetFieldValue(CFieldDef::tagSchema, &moved.schema, 0);
            XVariant name;
            name.SetText(moved.name);
            field->SetValue(name);
            departmentId = field->GetId();
        }
        ASSERT_NE(departmentId, officeId);
        // The chart says which field is its title (the user's "Field Mapping"), as the renamed
        // field keeps the title's type and would be taken for it otherwise.
        {
            const QByteArray bytes =
                nmIdentifyFields::WritePairs({{2, std::int32_t(departmentId)}});
            XPropAuto<CProjectStyleProp> style(CProjectStyle::mIdentifyingFields);
            style.m_identifyingFields.SetBytes(std::uint32_t(bytes.size()), bytes.constData());
            ASSERT_EQ(org.project->ExecuteCommand(XCommand(
                          static_cast<XObj *>(static_cast<XChProject *>(org.project)), &style)),
                      0);
        }
        const std::vector<XPtr<XChart>> charts = ChartTemplates::chartsOf(org.project);
        ASSERT_FALSE(charts.empty());
        ASSERT_FALSE(shownIds(charts.front().Get()).contains(departmentId));

        zt::test::RecordingPrompter prompter;
        prompter.Script({zt::platform::IDOK, zt::platform::IDOK, zt::platform::IDOK});
        CChartTemplateApply apply(nullptr);
        ASSERT_TRUE(apply.ApplyTemplateToProject(org.project, path, parts));
        const std::set<long> shown = shownIds(charts.front().Get());
        EXPECT_TRUE(shown.contains(departmentId)) << "the chart's field named as the template's";
        EXPECT_FALSE(shown.contains(officeId)) << "not the field of the template's id";
    }
}

} // namespace kvx::test::ChartTemplateFieldsTest
