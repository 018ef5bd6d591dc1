// What the information entries tell of a file or a byte source without opening it: the state
// bits of missing, unreadable and readable files, the defaults kept for an unknown format, the
// parts a caller asks for, and the template folder a path lies in.

#include "BytesSource.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/XReadFilter.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "HolderDoubles.h"
#include "Smorvale/Model/XDataReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kvx::test::ProjectInfoEntriesTest {

/// What the fake reader's GetFileInfo answers (set per case).
int infoAnswer = 0;

class InfoReader final : public XDataReader, public CObj
{
public:
    int QueryOptions(sm::XAccessFilter *) override { return 0; }
    int Read(XDataFactory *) override { return 0; }
    int GetFileInfo(CProjectFileInfo *info) override
    {
        info->version = 25;
        info->programVersion = 0x900F2;
        info->savedValue = 7;
        info->count = 12;
        info->texts[0] = QStringLiteral("title");
        info->productName = QStringLiteral("Zentrel 9.0");
        info->protectionText = QStringLiteral("secret");
        return infoAnswer;
    }
};

bool infoReader(XReadFilter *source, XPtr<XDataReader> *out, int code, XSerializer *)
{
    const char *bytes = nullptr;
    const long held = source ? source->Peek(&bytes) : 0;
    const bool magic = held >= 6 && std::memcmp(bytes, "ZTINFO", 6) == 0;
    const bool accepted = code == 0 || (code == -1 && magic);
    *out = accepted ? XPtr<XDataReader>(new InfoReader) : nullptr;
    return accepted;
}

XSerializerModule *infoFormat()
{
    return new XSerializerModule({{25, u".zfi", 6, &infoReader, nullptr}});
}

class ProjectInfoEntries : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static const bool registered = [] {
            XAddSerializer(&infoFormat);
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        infoAnswer = 0;
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { infoAnswer = 0; }

    std::wstring write(const char *name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdWString();
    }

    QTemporaryDir m_dir;
};

constexpr int allParts = 0x1 | 0x2 | 0x4 | 0x8 | 0x20;

TEST_F(ProjectInfoEntries, TheStateAndTheDefaultsTellMissingUnknownAndKnownFilesApart)
{
    struct Row
    {
        const char *what;
        const char *name; ///< null: no file is written
        const char *bytes;
        int answer;
        int result;
        std::uint32_t state;
        int fileType;
        std::uint32_t versionCode;
        std::int64_t savedValue;
        int count;
    };
    const Row rows[] = {
        {"a missing file", nullptr, "", 0, 104, 0x1, -1, 242, -1, -1},
        {"an unknown format", "a.bin", "nothing known", 0, 106, 0x6, -1, 242, -1, -1},
        {"an empty file", "b.bin", "", 0, 106, 0x6, -1, 242, -1, -1},
        {"recognised by its content", "c.bin", "ZTINFO and more", 0, 0, 0x6, 25, 0x900F2, 7,
         12},
        {"recognised by its extension", "d.ZFI", "no magic", 0, 0, 0x6, 25, 0x900F2, 7, 12},
        {"a reader's failure resets the record", "e.zfi", "ZTINFO", 137, 137, 0x6, -1, 242, -1,
         -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        infoAnswer = row.answer;
        const std::wstring path = row.name ? write(row.name, QByteArray(row.bytes))
                                           : m_dir.filePath(QStringLiteral("none.zfi")).toStdWString();
        CProjectFileInfo info;
        EXPECT_EQ(XGetProjectFileInfo(&info, path.c_str(), allParts), row.result);
        EXPECT_EQ(info.flags, row.state);
        EXPECT_EQ(info.version, row.fileType);
        EXPECT_EQ(info.programVersion, row.versionCode);
        EXPECT_EQ(info.savedValue, row.savedValue);
        EXPECT_EQ(info.count, row.count);
        EXPECT_TRUE(info.preview.IsEmpty());
        EXPECT_EQ(XGetProjectFileInfo(nullptr, path.c_str(), allParts), row.result)
            << "without a record only the result";
    }
}

TEST_F(ProjectInfoEntries, OnlyThePartsAskedForAreHandedOut)
{
    const std::wstring path = write("f.bin", QByteArray("ZTINFO"));
    CProjectFileInfo none;
    ASSERT_EQ(XGetProjectFileInfo(&none, path.c_str(), 0), 0);
    EXPECT_EQ(none.version, 25) << "the file type is always given";
    EXPECT_EQ(none.productName, QStringLiteral("Zentrel 9.0")) << "so is the product name";
    const CProjectFileInfo untouched;
    EXPECT_EQ(none.programVersion, untouched.programVersion);
    EXPECT_EQ(none.savedValue, untouched.savedValue);
    EXPECT_EQ(none.count, untouched.count);
    EXPECT_TRUE(none.texts[0].isEmpty());
    EXPECT_TRUE(none.protectionText.isEmpty());

    CProjectFileInfo texts;
    ASSERT_EQ(XGetProjectFileInfo(&texts, path.c_str(), 0x20 | 0x4), 0);
    EXPECT_EQ(texts.texts[0], QStringLiteral("title"));
    EXPECT_EQ(texts.protectionText, QStringLiteral("secret"));
    EXPECT_EQ(texts.count, 12);
    EXPECT_EQ(texts.programVersion, untouched.programVersion);
}

TEST_F(ProjectInfoEntries, ANullOrEmptyPathAnswersMinus2AsMissing)
{
    for (const wchar_t *path : {static_cast<const wchar_t *>(nullptr), L""}) {
        CProjectFileInfo info;
        EXPECT_EQ(XGetProjectFileInfo(&info, path, allParts), prWrongArgument);
        EXPECT_EQ(info.flags, 0x1u);
        EXPECT_EQ(info.version, -1);
    }
}

TEST_F(ProjectInfoEntries, AByteSourceIsReadableAndProbedWithoutAnExtension)
{
    struct Row
    {
        const char *bytes;
        int result;
        int fileType;
    };
    const Row rows[] = {{"ZTINFO", 0, 25}, {"no magic", 106, -1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.bytes);
        BytesSource source{QByteArray(row.bytes)};
        CProjectFileInfo info;
        EXPECT_EQ(XGetProjectInfo(&info, &source, allParts), row.result);
        EXPECT_EQ(info.flags, 0x4u);
        EXPECT_EQ(info.version, row.fileType);
    }
    CProjectFileInfo info;
    EXPECT_EQ(XGetProjectInfo(&info, nullptr, allParts), prWrongArgument);
}

TEST_F(ProjectInfoEntries, TheTemplateTypeIsTheFolderThatHoldsTheFileDirectly)
{
    BackingDouble backing;
    const QString root = m_dir.path();
    backing.templatesPaths[1] = root + QStringLiteral("/Boxes");
    backing.templatesPaths[2] = root + QStringLiteral("/Branches/");
    const QString temporary = QDir::tempPath();
    struct Row
    {
        QString path;
        int type;
    };
    const std::vector<Row> rows = {
        {root + QStringLiteral("/Boxes/a.ztxt"), 1},
        {root + QStringLiteral("/boxes/A.ZTXT"), 1},
        {root + QStringLiteral("/Branches/b.ztxt"), 2},
        {root + QStringLiteral("/Branches/sub/b.ztxt"), temporary.isEmpty() ? 0 : 3},
        {root + QStringLiteral("/Boxes2/a.ztxt"), 3},
        // A folder named with its closing separator: the folder a template is saved into.
        {root + QStringLiteral("/Boxes/"), 1},
        {root + QStringLiteral("/Branches/"), 2},
        {root + QStringLiteral("/Boxes"), 3},
        {root + QStringLiteral("/Branches/sub/"), 3},
        {QStringLiteral("/nowhere/else/"), 0},
        {QStringLiteral("/nowhere/else/c.ztxt"), 0},
    };
    ASSERT_TRUE(root.startsWith(temporary)) << "the test folder lies in the temporary folder";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        EXPECT_EQ(XGetTemplateType(&backing, row.path.toStdWString().c_str()), row.type);
    }
    EXPECT_EQ(XGetTemplateType(nullptr, L"/x.ztxt"), -1);
    EXPECT_EQ(XGetTemplateType(&backing, nullptr), -1);
}

} // namespace kvx::test::ProjectInfoEntriesTest
