// The hierarchy a chart file names: the file information's author keys are the key of the
// hierarchy the project works in, with the author block it keeps. A file written and read
// back through the engine works in that hierarchy again, and a copy of a project is the same
// file as its source: the same hierarchy current, the same author record. Clearing the
// saved-file information is one undo step: undone, the file names its hierarchy again.

#include "BytesSource.h"
#include "Corvalin/Boundary/ProjectEntries.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "ObjectStreamFixture.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVersion.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

namespace kvx::test::FileHierarchyTest {

std::vector<CHierarchy *> hierarchiesOf(CProject &project)
{
    std::vector<CHierarchy *> found;
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    for (const XPtr<XObj> &scenario : IteratedObjects(scenarios.Get())) {
        XPtr<XIterator> hierarchies;
        dynamic_cast<XChScenario *>(scenario.Get())->GetHierarchies(&hierarchies);
        for (const XPtr<XObj> &each : IteratedObjects(hierarchies.Get())) {
            if (auto *hierarchy = dynamic_cast<CHierarchy *>(each->AsDataUnknown()))
                found.push_back(hierarchy);
        }
    }
    return found;
}

std::int64_t currentKey(CProject &project)
{
    CDataUnknown *current = project.Document().CurrentHierarchy();
    return current ? current->GetKey64() : XObject::noKey;
}

CProjectFileInfo authorInfo(CProject &project)
{
    CProjectFileInfo info;
    project.FileInfo().GetFileInfo(info, CProjectFileInfo::frSavedValue);
    return info;
}

class FileHierarchy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host.app.backing = &backing;
        project = object_stream::NamedOrganisation(host, 20);
        ASSERT_TRUE(project);
        project->OpenStep(0, 0, true);
        project->GetVersion()->AddAuthor(QStringLiteral("Ann Example"),
                                         QStringLiteral("ann@example.org"));
        project->CloseStep(0, false);
        const std::vector<CHierarchy *> all = hierarchiesOf(*project);
        ASSERT_GE(all.size(), 2u) << "a choice between hierarchies";
        chosen = all.back();
    }
    void TearDown() override
    {
        for (CProject *each : {project.Get(), opened.Get(), copy.Get()}) {
            if (each)
                each->ClearHistory(true, true);
        }
    }
    /// Saves `source` as a chart file and reads it back into `opened`.
    CProject &saveAndOpen(CProject &source)
    {
        const std::wstring file = dir.filePath(QStringLiteral("named.ztx")).toStdWString();
        EXPECT_EQ(static_cast<XProject &>(source).SaveToFile(file.c_str(), 0), prOk);
        CProjectFileInfo stored;
        EXPECT_EQ(XGetProjectFileInfo(&stored, file.c_str(), CProjectFileInfo::frSavedValue), 0);
        EXPECT_EQ(stored.savedValue, currentKey(source)) << "the file names its hierarchy";
        XProject *out = nullptr;
        EXPECT_EQ(XOpenProjectFile(&out, &host.app, file.c_str(), 0, -1), prOk);
        opened.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
        EXPECT_TRUE(opened);
        return *opened;
    }
    CProject &copyOf(CProject &source)
    {
        XProject *out = nullptr;
        EXPECT_EQ(XCopyProject(&out, static_cast<XChProject *>(&source)), prOk);
        copy.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
        EXPECT_TRUE(copy);
        return *copy;
    }

    BackingDouble backing;
    object_stream::Host host;
    QTemporaryDir dir;
    XPtr<CProject> project;
    XPtr<CProject> opened;
    XPtr<CProject> copy;
    CHierarchy *chosen = nullptr;
};

TEST_F(FileHierarchy, TheHierarchyAProjectWorksInIsNamedByItsFileAndItsCopy)
{
    // The user's choice of a hierarchy is what the file information names.
    EXPECT_EQ(authorInfo(*project).savedValue, XObject::noKey) << "no hierarchy chosen yet";
    chosen->MakeCurrent(nullptr);
    ASSERT_TRUE(chosen->IsCurrent());
    const std::int64_t key = chosen->GetKey64();
    const CProjectFileInfo own = authorInfo(*project);
    EXPECT_EQ(own.savedValue, key);
    EXPECT_EQ(own.author.name, QStringLiteral("Ann Example"));

    // Read back, the file works in that hierarchy again and keeps the file's author block.
    CProject &read = saveAndOpen(*project);
    EXPECT_EQ(currentKey(read), key);
    const CProjectFileInfo reread = authorInfo(read);
    EXPECT_EQ(reread.savedValue, key);
    EXPECT_EQ(reread.author, own.author) << "the block the hierarchy took, the last author";

    // A copy is the same file: the same hierarchy current, the same author record.
    CProject &copied = copyOf(read);
    EXPECT_EQ(currentKey(copied), key);
    const CProjectFileInfo copiedInfo = authorInfo(copied);
    EXPECT_EQ(copiedInfo.savedValue, key);
    EXPECT_EQ(copiedInfo.author, reread.author);
}

TEST_F(FileHierarchy, AProjectThatWorksInNoHierarchyNamesNoneAndNeitherDoItsFileOrCopy)
{
    const CProjectFileInfo own = authorInfo(*project);
    EXPECT_EQ(own.savedValue, XObject::noKey);
    EXPECT_EQ(own.author.email, QStringLiteral("ann@example.org"));
    CProject &read = saveAndOpen(*project);
    EXPECT_EQ(currentKey(read), XObject::noKey) << "no hierarchy made current";
    CProject &copied = copyOf(*project);
    EXPECT_EQ(currentKey(copied), XObject::noKey);
    const CProjectFileInfo copiedInfo = authorInfo(copied);
    EXPECT_EQ(copiedInfo.savedValue, XObject::noKey);
    EXPECT_EQ(copiedInfo.author, own.author) << "the copy's last author is its source's";
}

TEST_F(FileHierarchy, AClearedProjectNamesNoHierarchyAndNoAuthorButItsHierarchyKeepsItsBlock)
{
    chosen->MakeCurrent(nullptr);
    CProject &read = saveAndOpen(*project);
    auto *current = dynamic_cast<CHierarchy *>(read.Document().CurrentHierarchy());
    ASSERT_TRUE(current);
    const CAuthorBlock kept = current->AuthorBlock();
    ASSERT_NE(kept, CAuthorBlock()) << "the block the file gave";

    static_cast<XProject &>(read).ClearSavedFileInfo();
    const CProjectFileInfo cleared = authorInfo(read);
    EXPECT_EQ(cleared.savedValue, XObject::noKey);
    EXPECT_EQ(cleared.author, CAuthorRecord());
    EXPECT_TRUE(current->IsCurrent()) << "the user's hierarchy stays current";
    EXPECT_EQ(current->AuthorBlock(), kept) << "and keeps its own block";

    // Saved again, the file names no hierarchy and no author; read back, none is current.
    const std::wstring file = dir.filePath(QStringLiteral("cleared.ztx")).toStdWString();
    ASSERT_EQ(static_cast<XProject &>(read).SaveToFile(file.c_str(), 0), prOk);
    CProjectFileInfo stored;
    ASSERT_EQ(XGetProjectFileInfo(&stored, file.c_str(), CProjectFileInfo::frSavedValue), 0);
    EXPECT_EQ(stored.savedValue, XObject::noKey);
    EXPECT_EQ(stored.author.Head(), CAuthorRecord().Head());
    EXPECT_TRUE(stored.author.name.isEmpty());
    EXPECT_TRUE(stored.author.email.isEmpty());
    XProject *out = nullptr;
    ASSERT_EQ(XOpenProjectFile(&out, &host.app, file.c_str(), 0, -1), prOk);
    XPtr<CProject> reopened;
    reopened.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(currentKey(*reopened), XObject::noKey);
    reopened->ClearHistory(true, true);

    // Another hierarchy made current is named again, with the last author.
    CHierarchy *other = nullptr;
    for (CHierarchy *each : hierarchiesOf(read)) {
        if (each != current)
            other = each;
    }
    ASSERT_TRUE(other);
    other->MakeCurrent(nullptr);
    ASSERT_TRUE(other->IsCurrent());
    const CProjectFileInfo again = authorInfo(read);
    EXPECT_EQ(again.savedValue, other->GetKey64());
    EXPECT_EQ(again.author.name, QStringLiteral("Ann Example"));

    // Back in the first hierarchy, cleared again and then read into from the first file: the
    // project names what that file names, the very key it had forgotten.
    const std::int64_t named = current->GetKey64();
    current->MakeCurrent(nullptr);
    ASSERT_EQ(currentKey(read), named);
    static_cast<XProject &>(read).ClearSavedFileInfo();
    ASSERT_EQ(authorInfo(read).savedValue, XObject::noKey);
    QFile first(dir.filePath(QStringLiteral("named.ztx")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    BytesSource bytes(first.readAll());
    ASSERT_TRUE(IsResultSuccess(static_cast<XProject &>(read).ReadFrom(&bytes, 0, L".ztx")));
    EXPECT_EQ(currentKey(read), named);
    const CProjectFileInfo readInto = authorInfo(read);
    EXPECT_EQ(readInto.savedValue, named);
    EXPECT_EQ(readInto.author.name, QStringLiteral("Ann Example"));
}

TEST_F(FileHierarchy, UndoingTheClearNamesTheHierarchyAndAuthorAgainAndRedoingForgetsThemAgain)
{
    chosen->MakeCurrent(nullptr);
    CProject &read = saveAndOpen(*project);
    const std::int64_t key = currentKey(read);
    ASSERT_NE(key, XObject::noKey);
    backing.paramLists = {{1, {3100, 0}}};
    XVariant text;
    text.SetText(QStringLiteral("the data source"));

    // The clear is undone, or undone and redone, before the project is saved (a save is a
    // change of its own: nothing is left to redo after it).
    struct Case
    {
        const char *file;
        std::vector<int> steps;
        bool named;
    };
    for (const Case &c : {Case{"undone.ztx", {-1}, true}, Case{"redone.ztx", {-1, 1}, false}}) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(read.Parameters().SetParamValue(3100, 0, text));
        read.ClearHistory(true, true);
        static_cast<XProject &>(read).ClearSavedFileInfo();
        XVariant value;
        ASSERT_FALSE(read.Parameters().GetParamValue(3100, 0, value));
        ASSERT_EQ(authorInfo(read).savedValue, XObject::noKey);
        for (int steps : c.steps)
            ASSERT_EQ(read.UndoRedo(steps), prOk);
        EXPECT_EQ(read.Parameters().GetParamValue(3100, 0, value), c.named)
            << "the removal goes with the mark";
        EXPECT_EQ(currentKey(read), key) << "the hierarchy stays current throughout";

        // A real save names (or not) the hierarchy and the author; read back, it is current.
        const std::wstring file = dir.filePath(QString::fromLatin1(c.file)).toStdWString();
        ASSERT_EQ(static_cast<XProject &>(read).SaveToFile(file.c_str(), 0), prOk);
        CProjectFileInfo stored;
        ASSERT_EQ(XGetProjectFileInfo(&stored, file.c_str(), CProjectFileInfo::frSavedValue), 0);
        EXPECT_EQ(stored.savedValue, c.named ? key : XObject::noKey);
        EXPECT_EQ(stored.author.name, c.named ? QStringLiteral("Ann Example") : QString());
        XProject *out = nullptr;
        ASSERT_EQ(XOpenProjectFile(&out, &host.app, file.c_str(), 0, -1), prOk);
        XPtr<CProject> reopened;
        reopened.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(currentKey(*reopened), c.named ? key : XObject::noKey);
        reopened->ClearHistory(true, true);
    }
}

} // namespace kvx::test::FileHierarchyTest
