// Whether a chart file is one this build reads, before it opens: a viewer file saved by the
// engine, its version code set to 11.0, 11.1, 10.5, 12.0 and a foreign low byte in copies of
// the saved bytes: true without a warning, true after the warning, true, and false twice after
// the message that it is no chart file (the engine's viewer reader recognises no viewer file
// of a version it cannot read); a missing file shows its name with "was not found." only
// with messages; a byte source in memory never tests existence, its messages plain and owned
// by the given window; without the file dialogs' notices the prompter shows their texts.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Boundary/FileReadBytes.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/BytesSource.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Panovex/App/ChartFileCheck.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::ChartFileCheckTest {

/// The notices the check asked for, in order: "newer" or "unreadable <name>".
class RecordingNotices final : public IChartFileNotices
{
public:
    RecordingNotices() { m_previous = SetChartFileNotices(this); }
    ~RecordingNotices() override { SetChartFileNotices(m_previous); }
    void NewerVersionWarning(QWidget *parent, bool readerForm) override
    {
        shown.push_back(QStringLiteral("newer"));
        parents.push_back(parent);
        readerForms += readerForm ? 1 : 0;
    }
    void UnreadableFormatNotice(QWidget *parent, const QString &name, bool readerForm) override
    {
        shown.push_back(QStringLiteral("unreadable ") + name);
        parents.push_back(parent);
        readerForms += readerForm ? 1 : 0;
    }
    std::vector<QString> shown;
    std::vector<QWidget *> parents;
    int readerForms = 0;

private:
    IChartFileNotices *m_previous = nullptr;
};

/// A small organisation saved by the engine as a viewer file, whose header keeps the version
/// code at byte 48.
class ChartFileCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        XPtr<CProject> project = CProject::MakeProject();
        project->Attach();
        COrgGenerator generator(*project, 12);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        const QString path = folder.filePath(QStringLiteral("saved.qyv"));
        ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                   path.toStdWString().c_str(), 31, false),
                  0);
        project->Detach();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        saved = file.readAll();
        ASSERT_GT(saved.size(), 56);
        ASSERT_EQ(saved.left(4), QByteArray("qyv", 4));
    }
    /// The saved bytes with the version code `version`.
    QByteArray withVersion(std::uint32_t version) const
    {
        QByteArray bytes = saved;
        qToLittleEndian(version, bytes.data() + 48);
        return bytes;
    }
    QString written(const QByteArray &bytes, const QString &name) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    QByteArray saved;
};

TEST_F(ChartFileCheck, VersionsThisBuildReadsAndThoseItDoesNot)
{
    struct Case
    {
        const char *why;
        std::uint32_t version;
        bool compatible;
        const char *notice; // "" for none
        const char *message; // the prompter's, "" for none
    };
    const Case cases[] = {
        {"11.0", 0xB00F2, true, "", ""},
        {"11.1, newer but readable", 0xB01F2, true, "newer", ""},
        {"10.5", 0xA05F2, true, "", ""},
        // The engine's viewer reader recognises no viewer file above version 11: such bytes
        // are no chart file to it.
        {"12.0", 0xC00F2, false, "", "This file is not Zentrel file"},
        {"a foreign low byte", 0xB00F3, false, "", "This file is not Zentrel file"},
    };
    for (const Case &c : cases) {
        const QString path = written(withVersion(c.version), QStringLiteral("copy.qyv"));
        {
            RecordingNotices notices;
            zt::test::RecordingPrompter prompter;
            EXPECT_EQ(IsCompatible(path, true), c.compatible) << c.why;
            ASSERT_EQ(notices.shown.size(), *c.notice ? 1u : 0u) << c.why;
            if (*c.notice) {
                EXPECT_TRUE(notices.shown[0].startsWith(QLatin1String(c.notice))) << c.why;
            }
            EXPECT_EQ(notices.readerForms, 0) << "no application object: the ordinary forms";
            const auto prompts = prompter.Prompts();
            ASSERT_EQ(prompts.size(), *c.message ? 1u : 0u) << c.why;
            if (*c.message) {
                EXPECT_EQ(prompts[0].text, QLatin1String(c.message)) << c.why;
            }
        }
        {
            RecordingNotices notices;
            EXPECT_EQ(IsCompatible(path, false), c.compatible) << c.why;
            EXPECT_TRUE(notices.shown.empty()) << c.why << ": nothing shown without messages";
        }
        {
            // The same bytes from memory: the notice owned by the given window.
            RecordingNotices notices;
            BytesSource source(withVersion(c.version));
            QWidget owner;
            EXPECT_EQ(IsCompatible(&source, &owner, true), c.compatible) << c.why;
            if (*c.notice) {
                ASSERT_EQ(notices.parents.size(), 1u);
                EXPECT_EQ(notices.parents[0], &owner);
            }
        }
    }
    EXPECT_TRUE(IsReadableChartVersion(0xBFFF2)) << "every 11.x";
    EXPECT_FALSE(IsReadableChartVersion(0xC00F2));
}

TEST_F(ChartFileCheck, MissingFilesAndBytesThatAreNoChart)
{
    const QString missing = folder.filePath(QStringLiteral("a.ztx"));
    {
        zt::test::RecordingPrompter prompter;
        EXPECT_FALSE(IsCompatible(missing, true));
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, missing + QStringLiteral(" was not found."));
        EXPECT_EQ(prompts[0].icon, zt::platform::MB_ICONERROR);
        EXPECT_FALSE(IsCompatible(missing, false));
        EXPECT_EQ(prompter.Prompts().size(), 1u) << "nothing without messages";
    }
    {
        // A file source of a missing file tells it is missing; one from memory never asks.
        zt::test::RecordingPrompter prompter;
        CFileReadBytes file(missing, false);
        QWidget owner;
        EXPECT_FALSE(IsCompatible(&file, &owner, true));
        BytesSource garbage(QByteArray("no chart at all, only some words"));
        EXPECT_FALSE(IsCompatible(&garbage, &owner, true));
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), 2u);
        EXPECT_EQ(prompts[0].text, missing + QStringLiteral(" was not found."));
        EXPECT_EQ(prompts[1].text, QStringLiteral("This file is not Zentrel file"));
        EXPECT_EQ(prompts[1].parent, &owner);
        EXPECT_TRUE(prompts[1].caption.isEmpty()) << "a plain message box";
    }
    {
        // Without the file dialogs' notices the prompter shows their texts.
        zt::test::RecordingPrompter prompter;
        EXPECT_TRUE(IsCompatible(written(withVersion(0xB01F2), QStringLiteral("newer.qyv")), true));
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_TRUE(prompts[0].text.contains(QStringLiteral("newer version of Zentrel")));
        EXPECT_EQ(prompts[0].icon, zt::platform::MB_ICONWARNING);
    }
}

} // namespace kvx::test::ChartFileCheckTest
