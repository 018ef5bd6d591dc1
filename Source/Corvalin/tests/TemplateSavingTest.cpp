// Templates saved through the entry point: every type reads back with its type and takes the
// project texts of its source, and small templates of every type open as their type.

#include "ChartFileFixture.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"
#include "TemplateBuildersFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace kvx::test::TemplateSavingTest {

using namespace chart_file;
using namespace TemplateBuildersFixture;

TEST_F(TemplateBuilders, EveryTemplateTypeIsSavedAndReadsBackWithItsType)
{
    const QString base = folder.path();
    host.backing.templatesPaths[0] = base + QStringLiteral("/Designs");
    host.backing.templatesPaths[1] = base + QStringLiteral("/Boxes");
    host.backing.templatesPaths[2] = base + QStringLiteral("/Branches");
    host.backing.templatesPaths[3] = base + QStringLiteral("/Both");
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        QDir().mkpath(host.backing.templatesPaths[type]);
        const QString file = host.backing.templatesPaths[type] + QStringLiteral("/t.ztxt");
        const std::wstring path = file.toStdWString();
        XProject *out = nullptr;
        ASSERT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(static_cast<XChPosition *>(box(1))),
                                         path.c_str(), &out),
                  0);
        XPtr<XProject> made;
        made.Attach(out);
        ASSERT_TRUE(own(made));
        EXPECT_EQ(own(made)->VersionInfo().TemplateType(), type);
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, path.c_str(), 0, type), 0);
        XPtr<XProject> opened;
        opened.Attach(read);
        ASSERT_TRUE(own(opened));
        EXPECT_EQ(own(opened)->VersionInfo().FileType(), 30);
        EXPECT_EQ(own(opened)->VersionInfo().TemplateType(), type);
        XProject *created = nullptr;
        EXPECT_EQ(XCreateProject(&created, &host.app, true, opened.Get()), 0);
        XPtr<XProject> fresh;
        fresh.Attach(created);
        EXPECT_TRUE(fresh);
        if (own(fresh))
            own(fresh)->ClearHistory(true, true);
        own(opened)->ClearHistory(true, true);
        own(made)->ClearHistory(true, true);
    }
    EXPECT_EQ(XSaveProjectAsTemplate(nullptr, L"/x/y.ztxt", nullptr), -2);
}

TEST_F(TemplateBuilders, ASavedTemplateOfEveryTypeTakesTheProjectTextsOfItsSource)
{
    XPropAuto<CProjectStyleProp> texts(CProjectStyle::mText1 | CProjectStyle::mText3 |
                                       CProjectStyle::mText5);
    texts.m_text1.SetText(u"Organisation chart");
    texts.m_text3.SetText(u"Example Ltd");
    texts.m_text5.SetText(u"kept with the template");
    ASSERT_EQ(project->ExecuteCommand(XCommand(static_cast<XChProject *>(project.Get()), &texts)),
              0);
    for (int type : {0, 1, 2, 3}) {
        SCOPED_TRACE(type);
        host.backing.templatesPaths[type] = folder.path() + QStringLiteral("/T%1").arg(type);
        QDir().mkpath(host.backing.templatesPaths[type]);
        const std::wstring path =
            (host.backing.templatesPaths[type] + QStringLiteral("/texts.ztxt")).toStdWString();
        XProject *out = nullptr;
        ASSERT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(static_cast<XChPosition *>(root)),
                                         path.c_str(), &out),
                  0);
        XPtr<XProject> made;
        made.Attach(out);
        ASSERT_TRUE(own(made));

        // Told by the template in memory and by its file without opening it.
        CProjectFileInfo kept;
        own(made)->FileInfo().GetFileInfo(kept, CProjectFileInfo::frSummaryTexts);
        CProjectFileInfo stored;
        ASSERT_EQ(XGetProjectFileInfo(&stored, path.c_str(), CProjectFileInfo::frSummaryTexts), 0);
        for (const CProjectFileInfo *info : {&kept, &stored}) {
            EXPECT_EQ(info->texts[0], QStringLiteral("Organisation chart"));
            EXPECT_EQ(info->texts[2], QStringLiteral("Example Ltd"));
            EXPECT_EQ(info->texts[4], QStringLiteral("kept with the template"));
            EXPECT_TRUE(info->texts[1].isEmpty()) << "no text given";
        }
        EXPECT_EQ(stored.version & 0xFFFF, 30) << "a template of the current version";
        EXPECT_EQ(stored.version >> 16, type) << "the template type of its folder";
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, path.c_str(), 0, type), 0);
        XPtr<XProject> opened;
        opened.Attach(read);
        // Opened, the template gives them back; a box-design or branch template, which holds
        // no copy of its source's project, holds the style a new project starts with.
        XPropAuto<CProjectStyleProp> back(CProjectStyle::AllMembers);
        ASSERT_TRUE(own(opened)->GetProjectStyle(back));
        EXPECT_EQ(back.m_text1.GetText(), QStringLiteral("Organisation chart"));
        EXPECT_EQ(back.m_text3.GetText(), QStringLiteral("Example Ltd"));
        EXPECT_EQ(back.m_text5.GetText(), QStringLiteral("kept with the template"));
        if (type == 1 || type == 2) {
            XPropAuto<CProjectStyleProp> fresh(CProjectStyle::AllMembers);
            fresh.SetNewProjectValues();
            EXPECT_EQ(back.m_showSymbols, fresh.m_showSymbols);
            EXPECT_EQ(back.m_showComments, fresh.m_showComments);
            EXPECT_EQ(back.m_embeddedDrawingMode, fresh.m_embeddedDrawingMode);
        }
        own(opened)->ClearHistory(true, true);
        own(made)->ClearHistory(true, true);
    }
}

// Small templates of every type: they open as their type. With ZT_REMAKE_TEMPLATE_SEEDS
// naming a folder they are written there too (the template harness's seeds).
TEST(TemplateSeeds, SmallTemplatesOfEveryTypeOpenAsTheirType)
{
    Host host;
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
    XPtr<CProject> project;
    project.Attach(dynamic_cast<CProject *>(made->AsDataUnknown()));
    COrgGenerator generator(*project, 6);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString seeds = qEnvironmentVariable("ZT_REMAKE_TEMPLATE_SEEDS");
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        host.backing.templatesPaths[type] = folder.filePath(QString::number(type));
        QDir().mkpath(host.backing.templatesPaths[type]);
        const QString file = host.backing.templatesPaths[type] + QStringLiteral("/small.ztxt");
        const std::wstring path = file.toStdWString();
        XChPosition *subject =
            type == 0 || type == 3
                ? static_cast<XChPosition *>(COrgGenerator::RootOf(generator.Charts().front()))
                : static_cast<XChPosition *>(generator.Boxes().front());
        ASSERT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(subject), path.c_str(), nullptr), 0);
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, path.c_str(), 0, type), 0);
        XPtr<XProject> opened;
        opened.Attach(read);
        EXPECT_EQ(own(opened)->VersionInfo().TemplateType(), type);
        own(opened)->ClearHistory(true, true);
        if (!seeds.isEmpty())
            QFile::copy(file, seeds + QStringLiteral("/small-type%1.ztxt").arg(type));
    }
    if (!seeds.isEmpty())
        writeFile(seeds + QStringLiteral("/chart-file.ztx"), saved(*project, 29));
    project->ClearHistory(true, true);
}

} // namespace kvx::test::TemplateSavingTest
