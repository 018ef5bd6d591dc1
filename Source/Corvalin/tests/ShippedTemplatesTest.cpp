// The starter templates the build makes and ships: each opens from its folder as the
// template type of that folder, and a new project is made from it.

#include "ChartFileFixture.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Templates/StarterTemplateFolders.h"
#include "Platform/Paths/AppPaths.h"

namespace kvx::test::ShippedTemplatesTest {

using namespace chart_file;

QString shippedTemplate(int templateType)
{
    return zt::platform::dataFolder() + QStringLiteral("templates/") +
           templates::StarterFolderName(templateType) + u'/' +
           templates::StarterFileName(templateType);
}

TEST(ShippedTemplates, EachOpensAsItsTypeAndMakesANewProject)
{
    Host host;
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        const QString file = shippedTemplate(type);
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        const std::wstring path = file.toStdWString();
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, path.c_str(), 0, type), 0);
        XPtr<XProject> opened;
        opened.Attach(read);
        auto *project = dynamic_cast<CProject *>(opened->AsDataUnknown());
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->VersionInfo().FileType(), 30);
        EXPECT_EQ(project->VersionInfo().TemplateType(), type);
        // Opened as a template of another type, it is refused.
        XProject *wrong = nullptr;
        EXPECT_EQ(XOpenProjectFile(&wrong, &host.app, path.c_str(), 0, (type + 1) % 4),
                  prNoMatchingFormat);
        EXPECT_EQ(wrong, nullptr);
        XProject *created = nullptr;
        EXPECT_EQ(XCreateProject(&created, &host.app, true, opened.Get()), 0);
        XPtr<XProject> fresh;
        fresh.Attach(created);
        ASSERT_TRUE(fresh);
        auto *made = dynamic_cast<CProject *>(fresh->AsDataUnknown());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->VersionInfo().FileType(), 29) << "a new project is a chart file";
        XPtr<XIterator> scenarios;
        made->GetScenarios(&scenarios);
        XPtr<XObj> first;
        EXPECT_TRUE(scenarios && scenarios->Next(first) && first) << "with a chart";
        made->ClearHistory(true, true);
        project->ClearHistory(true, true);
    }
}

} // namespace kvx::test::ShippedTemplatesTest
