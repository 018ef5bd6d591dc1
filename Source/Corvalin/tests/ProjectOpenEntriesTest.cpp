// Opening a project through the engine's entry points, from a byte source and from a file:
// the result codes of missing, unknown and mismatched data, what the caller gets back, and the
// path the project keeps. The formats are a fake module registered with the engine's registry.

#include "Corvalin/Boundary/LastSystemError.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/Serializer.h"
#include "BytesSource.h"
#include "Corvalin/Boundary/XReadBytes.h"
#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XVersion.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kvx::test::ProjectOpenEntriesTest {

/// What the fake reader answers from Read (set per case).
int readAnswer = 0;

class FakeReader final : public XDataReader, public CObj
{
public:
    int QueryOptions(sm::XAccessFilter *) override { return 0; }
    int Read(XDataFactory *) override { return readAnswer; }
};

bool startsWith(XReadFilter *source, const char *magic)
{
    const char *bytes = nullptr;
    const long held = source ? source->Peek(&bytes) : 0;
    const long length = static_cast<long>(std::strlen(magic));
    return held >= length && std::memcmp(bytes, magic, static_cast<std::size_t>(length)) == 0;
}

bool acceptBy(const char *magic, XReadFilter *source, XPtr<XDataReader> *out, int code)
{
    const bool accepted = code != -1 || startsWith(source, magic); // 0: the extension matched
    *out = accepted ? XPtr<XDataReader>(new FakeReader) : nullptr;
    return accepted;
}

bool chartReader(XReadFilter *source, XPtr<XDataReader> *out, int code, XSerializer *)
{
    return acceptBy("ZTCHART", source, out, code);
}

bool templateReader(XReadFilter *source, XPtr<XDataReader> *out, int code, XSerializer *)
{
    return acceptBy("ZTTEMPL", source, out, code);
}

XSerializerModule *fakeFormats()
{
    std::vector<SerializerDescriptor> rows;
    rows.push_back({29, u".zfk", 8, &chartReader, nullptr});
    rows.push_back({30, u".zfkt", 8, &templateReader, nullptr});
    return new XSerializerModule(std::move(rows));
}

class ProjectOpenEntries : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static const bool registered = [] {
            XAddSerializer(&fakeFormats);
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        readAnswer = 0;
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { readAnswer = 0; }

    std::wstring write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdWString();
    }
    std::wstring missing() const { return m_dir.filePath(QStringLiteral("none.zfk")).toStdWString(); }

    QTemporaryDir m_dir;
};

struct Opened
{
    int result = -100;
    XPtr<CProject> project;
};

Opened adopt(int result, XProject *out)
{
    Opened opened;
    opened.result = result;
    if (out) {
        opened.project = XPtr<CProject>(dynamic_cast<CProject *>(out));
        out->Release(); // the holder keeps its own reference
    }
    return opened;
}

Opened openFile(const std::wstring &path, int fileType, int expectedTemplateType)
{
    XProject *out = reinterpret_cast<XProject *>(&readAnswer); // must be overwritten
    const int result = XOpenProjectFile(&out, nullptr, path.c_str(), fileType, expectedTemplateType);
    return adopt(result, out);
}

QString versionText1(CProject &project)
{
    QString text;
    project.GetVersion()->GetVersionText1(text);
    return text;
}

TEST_F(ProjectOpenEntries, OpeningAFileAnswersTheReadersResultAndKeepsThePath)
{
    struct Row
    {
        const char *what;
        const char *name;
        const char *bytes;
        int fileType;
        int expectedTemplateType;
        int answer;
        int result;
        int storedFileType; ///< only for successes
        int templateType;   ///< only for successes
    };
    const Row rows[] = {
        {"probing finds the chart", "a.bin", "ZTCHART-data", -1, -1, 0, 0, 29, -1},
        {"by the path's extension", "b.ZFK", "no magic here", 0, -1, 0, 0, 29, -1},
        {"an exact format code", "c.bin", "", 29, -1, 0, 0, 29, -1},
        {"a reader's success code is answered as 0", "d.bin", "ZTCHART", -1, -1, 3, 0, 29, -1},
        {"an unknown format", "e.bin", "????????", -1, -1, 0, prNoMatchingFormat, 0, 0},
        {"an extension no row has, content unknown", "f.doc", "????", 0, -1, 0,
         prNoMatchingFormat, 0, 0},
        {"the reader's failure", "g.bin", "ZTCHART", -1, -1, -3, -3, 0, 0},
        {"a template of the expected type", "h.bin", "ZTTEMPL", -1, 0, 0, 0, 30, 0},
        {"a template, no type expected", "i.bin", "ZTTEMPL", -1, -1, 0, 0, 30, 0},
        {"a template of another type", "j.bin", "ZTTEMPL", -1, 2, 0, prNoMatchingFormat, 0, 0},
        {"a chart where a template is expected", "k.bin", "ZTCHART", -1, 1, 0,
         prNoMatchingFormat, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        readAnswer = row.answer;
        const std::wstring path = write(QString::fromLatin1(row.name), QByteArray(row.bytes));
        const Opened opened = openFile(path, row.fileType, row.expectedTemplateType);
        EXPECT_EQ(opened.result, row.result);
        if (!IsResultSuccess(row.result)) {
            EXPECT_FALSE(opened.project) << "a failed open hands out no project";
            continue;
        }
        ASSERT_TRUE(opened.project);
        EXPECT_EQ(opened.project->GetStepDepth(), 0);
        EXPECT_EQ(opened.project->VersionInfo().FileType(), row.storedFileType);
        EXPECT_EQ(opened.project->GetVersion()->GetTemplateType(), row.templateType);
        EXPECT_EQ(versionText1(*opened.project), QString::fromStdWString(path));
    }
}

TEST_F(ProjectOpenEntries, AMissingFileIsUnreadableAndKeepsTheSourcesError)
{
    SetLastSystemError(0);
    for (int fileType : {-1, 0, 29}) {
        SCOPED_TRACE(fileType);
        const Opened opened = openFile(missing(), fileType, -1);
        EXPECT_EQ(opened.result, prFileUnreadable);
        EXPECT_FALSE(opened.project);
        EXPECT_EQ(GetLastSystemError(), btNotUsed) << "the source never opened";
        SetLastSystemError(0);
    }
}

TEST_F(ProjectOpenEntries, ANullOrEmptyPathAnswers100AndHandsOutNothing)
{
    const wchar_t *paths[] = {nullptr, L""};
    for (const wchar_t *path : paths) {
        XProject *out = reinterpret_cast<XProject *>(&readAnswer);
        EXPECT_EQ(XOpenProjectFile(&out, nullptr, path, -1, -1), prNoFileName);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(XOpenProjectFile(nullptr, nullptr, path, -1, -1), prNoFileName);
    }
}

TEST_F(ProjectOpenEntries, WithoutAnOutParameterOnlyTheResultIsAnswered)
{
    const std::wstring good = write(QStringLiteral("good.zfk"), QByteArray("ZTCHART"));
    const std::wstring bad = write(QStringLiteral("bad.bin"), QByteArray("????"));
    EXPECT_EQ(XOpenProjectFile(nullptr, nullptr, good.c_str(), -1, -1), prOk);
    EXPECT_EQ(XOpenProjectFile(nullptr, nullptr, bad.c_str(), -1, -1), prNoMatchingFormat);
    EXPECT_EQ(XOpenProjectFile(nullptr, nullptr, missing().c_str(), -1, -1), prFileUnreadable);
}

TEST_F(ProjectOpenEntries, OpeningFromASourceChoosesTheFormatLikeTheFile)
{
    struct Row
    {
        const char *what;
        const char *bytes;
        int fileType;
        const wchar_t *extension;
        int result;
        int storedFileType;
    };
    const Row rows[] = {
        {"probing", "ZTCHART", -1, nullptr, 0, 29},
        {"by extension, case aside", "", 0, L".ZFKT", 0, 30},
        {"an exact code", "", 30, nullptr, 0, 30},
        {"unknown content", "nothing", -1, nullptr, prNoMatchingFormat, 0},
        {"an unknown extension", "", 0, L".doc", prNoMatchingFormat, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        BytesSource source{QByteArray(row.bytes)};
        XProject *out = nullptr;
        const int result = XOpenProject(&out, nullptr, &source, row.fileType, row.extension);
        const Opened opened = adopt(result, out);
        EXPECT_EQ(opened.result, row.result);
        if (!IsResultSuccess(row.result)) {
            EXPECT_FALSE(opened.project);
            continue;
        }
        ASSERT_TRUE(opened.project);
        EXPECT_EQ(opened.project->VersionInfo().FileType(), row.storedFileType);
        EXPECT_TRUE(versionText1(*opened.project).isEmpty()) << "a source has no path";
    }
    XProject *out = reinterpret_cast<XProject *>(&readAnswer);
    EXPECT_EQ(XOpenProject(&out, nullptr, nullptr, -1, nullptr), prWrongArgument);
    EXPECT_EQ(out, nullptr);
}

} // namespace kvx::test::ProjectOpenEntriesTest
