// The project's file information: protection from the protection text or the stored password,
// version, people count, preview and summary texts.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "OperationDoubles.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "TestModel.h"

#include <QString>

#include <gtest/gtest.h>

namespace kvx::test::ProjectOperationFileInfoTest {

namespace {

XVariant Bytes(std::initializer_list<unsigned char> bytes)
{
    std::vector<unsigned char> block(bytes);
    XVariant value;
    value.SetBytes(std::uint32_t(block.size()), block.data());
    return value;
}

} // namespace

TEST(ProjectFileInfo, ProtectionComesFromTheTextOrTheStoredPassword)
{
    struct Case
    {
        const char *what;
        QString protectionText;
        bool storePassword;
        XVariant password;
        std::uint32_t request;
        std::uint32_t flags;
        QString reportedText;
    };
    const Case cases[] = {
        {"protection text, asked for",
         QStringLiteral("secret"),
         false,
         {},
         0x40,
         14 | 0x30,
         QStringLiteral("secret")},
        {"protection text, not asked for", QStringLiteral("secret"), false, {}, 0, 14 | 0x30, {}},
        {"8-bit password", {}, true, Bytes({'a', 'b', 'c'}), 0x40, 14 | 0x10, {}},
        {"UTF-16 password with a carriage return",
         {},
         true,
         Bytes({0xFF, 0xFE, 'a', 0, 13, 0, 'b', 0}),
         0x40,
         14 | 0x20,
         {}},
        {"8-bit password with a carriage return", {}, true, Bytes({'a', 13}), 0, 14 | 0x20, {}},
        {"UTF-16 mark alone", {}, true, Bytes({0xFF, 0xFE}), 0x40, 14, {}},
        {"no protection", {}, false, {}, 0x40, 14, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HeapBalance balance;
        XPtr<CProject> project = AttachedProject();
        project->FileInfo().SetProtectionText(c.protectionText);
        if (c.storePassword) {
            ASSERT_TRUE(project->Parameters().SetParamValue(1180, 0, c.password));
        }
        CProjectFileInfo info;
        info.protectionText = QStringLiteral("left over");
        project->FileInfo().GetFileInfo(info, c.request);
        EXPECT_EQ(info.flags, c.flags);
        EXPECT_EQ(info.protectionText, c.reportedText);
        EXPECT_EQ(info.productName, project->VersionInfo().ProductName());
    }
}

TEST(ProjectFileInfo, VersionCountAndProgramVersion)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<ChartNode> first = AddNode(project.Get(), ciScenario, 1);
    XPtr<ChartNode> second = AddNode(project.Get(), ciScenario, 2);
    for (int i = 0; i < 2; ++i)
        AddNode(first.Get(), ciPerson, 10 + i);
    for (int i = 0; i < 3; ++i)
        AddNode(second.Get(), ciPerson, 20 + i);

    project->VersionInfo().SetFileType(29, -1);
    CProjectFileInfo info;
    project->FileInfo().GetFileInfo(info,
                                    CProjectFileInfo::frCount | CProjectFileInfo::frProgramVersion);
    EXPECT_EQ(info.version, 29);
    EXPECT_EQ(info.count, 5) << "the people of every scenario";
    EXPECT_EQ(info.programVersion, 0x000B00F2u);

    project->VersionInfo().SetFileType(30, 1); // a template
    CProjectFileInfo templateInfo;
    templateInfo.count = 77;
    project->FileInfo().GetFileInfo(templateInfo,
                                    CProjectFileInfo::frCount | CProjectFileInfo::frSavedValue);
    EXPECT_EQ(templateInfo.version, (1 << 16) | 30);
    EXPECT_EQ(templateInfo.count, 0) << "templates count nobody";
    EXPECT_EQ(templateInfo.programVersion, 0u) << "not asked for";
    EXPECT_EQ(templateInfo.savedValue, -1);
}

TEST(ProjectFileInfo, ProtectionHidesThePreview)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    auto givePreview = [&project]() {
        XPtr<CStdListIterator> picture;
        picture.Assign(new CStdListIterator);
        project->FileInfo().PreviewPicture().picture = static_cast<XIterator *>(picture.Get());
        project->FileInfo().PreviewPicture().width = 176;
        return static_cast<XObj *>(static_cast<XIterator *>(picture.Get()));
    };
    XObj *picture = givePreview();
    CProjectFileInfo info;
    project->FileInfo().GetFileInfo(info, CProjectFileInfo::frPreview);
    EXPECT_EQ(info.preview.picture.Get(), picture) << "the cached preview is reported";
    EXPECT_EQ(info.preview.width, 176);

    project->FileInfo().GetFileInfo(info,
                                    CProjectFileInfo::frPreview | CProjectFileInfo::frFreshPreview);
    EXPECT_TRUE(info.preview.IsEmpty()) << "a fresh preview drops the cached one";

    givePreview();
    project->FileInfo().SetProtectionText(QStringLiteral("secret"));
    project->FileInfo().GetFileInfo(info, 0);
    EXPECT_TRUE(info.preview.IsEmpty());
    EXPECT_TRUE(project->FileInfo().PreviewPicture().IsEmpty())
        << "a protected project keeps no preview";
}

TEST(ProjectFileInfo, SummaryTextsComeFromTheProjectStyle)
{
    HeapBalance balance;
    XPtr<CProject> project = AttachedProject();
    XPtr<DefaultsMapNode> categories;
    categories.Assign(new DefaultsMapNode(project.Get(), ciProject));
    ASSERT_TRUE(project->InsertObject(categories.Get()));
    XPtr<DefaultsEntry> entry;
    entry.Assign(new DefaultsEntry);
    categories->entries[-1] = entry;
    XPtr<StoredPropNode> stored;
    stored.Assign(new StoredPropNode(project.Get(), 1));
    ASSERT_TRUE(XCreateProp(&stored->value, xpProjectStyle));
    auto &style = dynamic_cast<CProjectStyle &>(*stored->value);
    style.m_text1.SetText(u"one");
    style.m_reportTitle.SetText(u"two");
    style.m_text4.SetText(u"four");
    style.m_text7.SetText(u"seven");
    stored->value->SetMembers(CProjectStyle::mText1 | CProjectStyle::mReportTitle |
                              CProjectStyle::mText4 | CProjectStyle::mText7);
    entry->stored[xpProjectStyle] = stored;

    CProjectFileInfo info;
    project->FileInfo().GetFileInfo(info, CProjectFileInfo::frSummaryTexts);
    EXPECT_EQ(info.texts[0], QStringLiteral("one"));
    EXPECT_EQ(info.texts[1], QStringLiteral("two"));
    EXPECT_EQ(info.texts[2], QString());
    EXPECT_EQ(info.texts[3], QStringLiteral("four"));
    EXPECT_EQ(info.texts[4], QString());

    CProjectFileInfo without;
    project->FileInfo().GetFileInfo(without, 0);
    EXPECT_EQ(without.texts[0], QString()) << "not asked for";
}

} // namespace kvx::test::ProjectOperationFileInfoTest
