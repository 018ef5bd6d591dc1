// The project's version information: file type and template type, the document texts, the
// identifier, the dates and the authors.

#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Platform/DateTime/OleDate.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVersion.h"
#include "TestModel.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test {

namespace {

struct AuthorTexts
{
    int id;
    QString name;
    QString email;
    bool operator==(const AuthorTexts &) const = default;
};

std::vector<AuthorTexts> Authors(XVersion &version)
{
    std::vector<AuthorTexts> result;
    XPtr<XIterator> list;
    version.GetAuthors(&list);
    EXPECT_TRUE(list) << "the iterator is always set";
    XPtr<XObj> element;
    while (list && list->Next(element)) {
        auto *author = dynamic_cast<CAuthor *>(element->AsDataUnknown());
        if (!author)
            continue;
        result.push_back({author->GetId(), QString::fromUtf16(author->GetName()),
                          QString::fromUtf16(author->GetEmail())});
    }
    return result;
}

// The version flag the project noted during one step.
int VersionFlagsOfAStep(CProject &project, const std::function<void()> &work)
{
    project.OpenStep(0, 0, true);
    work();
    XUpdator *update = project.FinishStep();
    const int flags = update ? update->GetClassFlags(ciProject) & versionChangeFlag : -1;
    if (update)
        update->Reset();
    return flags;
}

} // namespace

TEST(ProjectVersion, TheCurrentDateIsThePlatformsAutomationDateNow)
{
    // The project counts no days itself: it answers the platform's clock, rounded as every
    // other date of the system is.
    const double before = zt::platform::oleDateNow();
    const double now = CProjectVersionInfo::CurrentDateTime();
    const double after = zt::platform::oleDateNow();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_GT(now, zt::platform::oleDayNumber(2020, 1, 1));
}

TEST(ProjectVersion, AFreshProjectHasTheCurrentVersion)
{
    HeapBalance balance;
    const double before = CProjectVersionInfo::CurrentDateTime();
    XPtr<CProject> project = CProject::MakeProject();
    const double after = CProjectVersionInfo::CurrentDateTime();
    XVersion *version = project->GetVersion();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetFileType(), 29);
    EXPECT_EQ(version->GetTemplateType(), -1);
    EXPECT_EQ(project->VersionInfo().EffectiveTemplateType(), -1);
    EXPECT_EQ(project->VersionInfo().ProductName(), QStringLiteral("Zentrel 11.0"));
    QString text = QStringLiteral("left alone");
    EXPECT_FALSE(version->GetVersionText1(text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(version->GetVersionText2(text));

    double date = -1;
    EXPECT_TRUE(project->GetDate(0, date));
    EXPECT_GE(date, before);
    EXPECT_LE(date, after);
    EXPECT_GT(date, 45000.0) << "days since 30 December 1899";
    const double created = date;
    EXPECT_FALSE(project->GetDate(1, date)) << "date 1 was never set";
    EXPECT_EQ(date, created) << "written all the same";
    EXPECT_FALSE(project->GetDate(2, date));
    EXPECT_EQ(date, created);
    EXPECT_TRUE(project->GetDate(7, date));
    EXPECT_GE(date, created);
    EXPECT_LE(date, CProjectVersionInfo::CurrentDateTime());
}

TEST(ProjectVersion, TheProjectIsNamedAndNeverDeleted)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    XObject *asObject = project.Get();
    XVariant name;
    asObject->GetDisplayName(name);
    EXPECT_EQ(name.GetText(), QStringLiteral("--Project--"));
    EXPECT_FALSE(asObject->HasName());
    EXPECT_FALSE(asObject->IsDeleted()) << "not even before it is attached";
    ASSERT_TRUE(project->Attach());
    EXPECT_FALSE(asObject->IsDeleted());
}

TEST(ProjectVersion, IdentityIsMadeOnceOnFirstRequest)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    EXPECT_TRUE(project->VersionInfo().ProjectId().isNull());
    QUuid first;
    EXPECT_TRUE(project->GetVersion()->GetIdentity(first));
    EXPECT_FALSE(first.isNull());
    QUuid again;
    EXPECT_TRUE(project->GetVersion()->GetIdentity(again));
    EXPECT_EQ(again, first);
    ASSERT_TRUE(project->Attach());
    EXPECT_EQ(project->VersionInfo().ProjectId(), first) << "attaching keeps it";

    XPtr<CProject> other = CProject::MakeProject();
    QUuid otherId;
    other->GetVersion()->GetIdentity(otherId);
    EXPECT_NE(otherId, first);
}

TEST(ProjectVersion, FileTypeWordPacksTheTemplateTypeOfTemplatesOnly)
{
    struct Case
    {
        int fileType;
        int templateType;
        std::uint32_t word;
        int answeredFileType;
        int answeredTemplateType;
        int effectiveTemplateType;
    };
    const Case cases[] = {
        {29, 3, 29, 29, -1, 3},              // a chart: the template type is only kept
        {30, 2, 0x2001e, 30, 2, 2},          // the current template
        {2, 1, 0x10002, 2, 1, 1},            // a template of the oldest generation
        {30, -1, 0xffff001e, 30, -1, -1},    // no template type: 0xffff reads as -1
        {-2, 1, 0xfffffffe, -2, -1, 1},      // negative: no template file type
        {0x12345, 3, 0x12345, 0x2345, -1, 3} // only the low half is the file type
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "file type " << c.fileType);
        XPtr<CProject> project = CProject::MakeProject();
        project->VersionInfo().SetFileType(c.fileType, c.templateType);
        EXPECT_EQ(static_cast<std::uint32_t>(project->VersionInfo().FileTypeWord()), c.word);
        EXPECT_EQ(project->GetVersion()->GetFileType(), c.answeredFileType);
        EXPECT_EQ(project->GetVersion()->GetTemplateType(), c.answeredTemplateType);
        EXPECT_EQ(project->VersionInfo().EffectiveTemplateType(), c.effectiveTemplateType);
    }
}

TEST(ProjectVersion, TextsAreStoredAndEveryChangeIsNoted)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    XVersion &version = *project->GetVersion();
    EXPECT_EQ(VersionFlagsOfAStep(
                  *project, [&] { version.SetVersionText1(QStringLiteral("/charts/a.ztx")); }),
              versionChangeFlag);
    QString text;
    EXPECT_TRUE(version.GetVersionText1(text));
    EXPECT_EQ(text, QStringLiteral("/charts/a.ztx"));
    EXPECT_EQ(VersionFlagsOfAStep(
                  *project, [&] { version.SetVersionText1(QStringLiteral("/charts/a.ztx")); }),
              versionChangeFlag)
        << "noted also when nothing changed";
    EXPECT_EQ(VersionFlagsOfAStep(*project, [&] { version.SetVersionText2(QStringLiteral("A")); }),
              versionChangeFlag);
    EXPECT_TRUE(version.GetVersionText2(text));
    EXPECT_EQ(text, QStringLiteral("A"));
    version.SetVersionText1(QString());
    EXPECT_FALSE(version.GetVersionText1(text)) << "null stores the empty text";
    EXPECT_TRUE(text.isEmpty());

    project->VersionInfo().SetProductName(QStringLiteral("Other"));
    EXPECT_EQ(project->VersionInfo().ProductName(), QStringLiteral("Other"));
    project->VersionInfo().SetProductName(QString());
    EXPECT_EQ(project->VersionInfo().ProductName(), QStringLiteral("Zentrel 11.0"));
}

TEST(ProjectVersion, SettingDate1MakesItValidAsOneUndoableStep)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    double date = 0;
    ASSERT_FALSE(project->GetDate(1, date));
    EXPECT_EQ(VersionFlagsOfAStep(*project, [&] { project->SetDate1(46000.25); }),
              versionChangeFlag);
    EXPECT_TRUE(project->GetDate(1, date));
    EXPECT_EQ(date, 46000.25);
    EXPECT_FALSE(project->GetDate(2, date)) << "date 2 keeps its flag";
    EXPECT_TRUE(project->GetUndoSteps(nullptr)) << "the change was recorded";
}

TEST(ProjectVersion, AuthorsAreAppendedWithTheirTexts)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    XVersion &version = *project->GetVersion();
    EXPECT_TRUE(Authors(version).empty());

    EXPECT_EQ(VersionFlagsOfAStep(*project,
                                  [&] {
                                      version.AddAuthor(QStringLiteral("Ann"),
                                                        QStringLiteral("ann@example.org"));
                                  }),
              versionChangeFlag);
    EXPECT_EQ(VersionFlagsOfAStep(*project, [&] { version.AddAuthor(QString(), QString()); }), 0)
        << "empty texts change nothing of a new author";
    version.AddAuthor(QStringLiteral("Bob"), QString());
    EXPECT_EQ(Authors(version), (std::vector<AuthorTexts>{
                                    {0, QStringLiteral("Ann"), QStringLiteral("ann@example.org")},
                                    {1, QString(), QString()},
                                    {2, QStringLiteral("Bob"), QString()},
                                }));
    EXPECT_EQ(project->GetResult(), 0);
}

TEST(ProjectVersion, AnAuthorAddedAfterADeletionReplacesNoOther)
{
    HeapBalance balance;
    XPtr<CProject> project = CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    XVersion &version = *project->GetVersion();
    version.AddAuthor(QStringLiteral("Ann"), QString());
    version.AddAuthor(QStringLiteral("Bob"), QString());
    XPtr<XObj> first;
    ASSERT_TRUE(project->FindChild(ciAuthor, 0, &first));
    project->DeleteObject(first->AsDataUnknown());

    // One author is left, with id 1: the new one cannot take id 1.
    version.AddAuthor(QStringLiteral("Cid"), QStringLiteral("cid@example.org"));
    EXPECT_EQ(Authors(version), (std::vector<AuthorTexts>{
                                    {1, QStringLiteral("Bob"), QString()},
                                    {2, QStringLiteral("Cid"), QStringLiteral("cid@example.org")},
                                }));
    EXPECT_EQ(project->GetResult(), 0);
}

} // namespace kvx::test
