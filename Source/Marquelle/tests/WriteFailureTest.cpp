// A step of the document model that fails while a chart document is built or saved ends the
// write: the body writer answers false and the save answers 153; nothing partial reaches the
// sink. The failures are real ones of the document model, made by letting its allocations
// fail once after a given count, every count in turn.
#include "TextLookSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Platform/Xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <libxml/globals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlmemory.h>

#include <atomic>

namespace WriteFailureTest {

using namespace ZTML::test;

xmlFreeFunc savedFree = nullptr;
xmlMallocFunc savedMalloc = nullptr;
xmlReallocFunc savedRealloc = nullptr;
xmlStrdupFunc savedStrdup = nullptr;
std::atomic<long> allocationsLeft{-1};
std::atomic<bool> allocationFailed{false};

/// Counts an allocation down; the one that finds the count at 0 fails, every later one
/// succeeds again, so that one step of the document model fails and the rest could go on.
bool TakeAllocation()
{
    const long left = allocationsLeft.fetch_sub(1);
    if (left != 0)
        return true;
    allocationFailed = true;
    return false;
}

void *FailingMalloc(size_t size)
{
    return TakeAllocation() ? savedMalloc(size) : nullptr;
}

void *FailingRealloc(void *memory, size_t size)
{
    return TakeAllocation() ? savedRealloc(memory, size) : nullptr;
}

char *FailingStrdup(const char *text)
{
    return TakeAllocation() ? savedStrdup(text) : nullptr;
}

void Quiet(void *, const char *, ...) {}

/// While it lives, the document model's allocations succeed `count` times, then one fails.
class FailingAllocations
{
public:
    explicit FailingAllocations(long count)
    {
        xmlMemGet(&savedFree, &savedMalloc, &savedRealloc, &savedStrdup);
        allocationsLeft = count;
        allocationFailed = false;
        xmlMemSetup(savedFree, FailingMalloc, FailingRealloc, FailingStrdup);
        xmlSetGenericErrorFunc(nullptr, &Quiet);
    }
    ~FailingAllocations()
    {
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xmlMemSetup(savedFree, savedMalloc, savedRealloc, savedStrdup);
        allocationsLeft = -1;
    }
    /// Whether the count ran out, so that one allocation failed.
    bool Failed() const { return allocationFailed.load(); }
};

QByteArray BuiltWithLooks(kvx::CProject *project, const std::vector<Look> &looks)
{
    ZT4::CBodyWriter writer(project);
    for (const Look &look : looks)
        writer.CollectTextInfo(look.text, look.shadow, look.showLabel);
    if (!writer.Run())
        return QByteArray();
    const auto document = writer.TakeDocument();
    QByteArray bytes;
    return document && document->save("windows-1252", bytes) ? bytes : QByteArray();
}

TEST(WriteFailure, AFailedStepEndsTheBuild)
{
    const auto project = kvx::CProject::MakeProject();
    const std::vector<Look> looks = GeneratedLooks(12);
    const QByteArray reference = BuiltWithLooks(project.Get(), looks);
    ASSERT_FALSE(reference.isEmpty());
    ASSERT_TRUE(PassesXmllint(reference));
    int failures = 0;
    for (long count = 0;; ++count) {
        QByteArray bytes;
        bool failed = false;
        {
            FailingAllocations failing(count);
            bytes = BuiltWithLooks(project.Get(), looks);
            failed = failing.Failed();
        }
        if (!failed)
            break; // every allocation of the build succeeded
        ++failures;
        // A build that met a failure either says so or made the whole document anyway.
        if (!bytes.isEmpty()) {
            ASSERT_TRUE(bytes == reference) << "allocation " << count << ": a partial document\n"
                                         << bytes.left(400).constData();
        }
    }
    EXPECT_GT(failures, 100);
}

/// Lines with and without heads, boxes of every fill kind, photos, and the files of an embedded
/// and a linked picture, collected and built into a document.
QByteArray BuiltWithLinesAndBoxes(kvx::CProject *project,
                                  const std::vector<kvx::XPtr<kvxpu::IPUPicture>> &pictures)
{
    ZT4::CBodyWriter writer(project);
    const kvx::CShadowStyle shadow = Shadow(kvx::ssDrop, 0.05, 0.05);
    for (std::int32_t pattern : {0x12000, 0x12001, 0x12002, 5}) {
        kvx::CLineStyle line(kvx::CLineStyle::AllMembers);
        line.m_pattern = pattern;
        line.m_width = 0.01 * pattern;
        line.m_startArrow.m_kind = pattern == 5 ? 0 : 1;
        line.m_startArrow.m_height = 0.1;
        line.m_endArrow.m_kind = 2;
        line.m_endArrow.m_length = 0.2;
        writer.CollectLineInfo(line, shadow);
    }
    for (std::int32_t kind = 0; kind < 6; ++kind) {
        for (const kvx::XPtr<kvxpu::IPUPicture> &picture : pictures) {
            kvx::CBoxStyle box(kvx::CBoxStyle::AllMembers);
            box.m_shape = 1 + kind;
            box.m_borderStyle = 2 + kind;
            box.m_borderPattern = 0x12000;
            box.m_background.SetType(kind);
            box.m_background.m_type = kind;
            box.m_background.m_gradientVariant = std::uint8_t(kind);
            box.m_background.m_picture = picture;
            writer.CollectBoxInfo(box, shadow);
        }
    }
    kvx::CPictureStyle photo(kvx::CPictureStyle::AllMembers);
    photo.m_picture = 0x102;
    photo.m_sizeX = photo.m_sizeY = 0.5;
    QString file;
    for (const kvx::XPtr<kvxpu::IPUPicture> &picture : pictures)
        writer.CollectPhotoInfo(photo, picture.Get(), file);
    if (!writer.Run())
        return QByteArray();
    const auto document = writer.TakeDocument();
    QByteArray bytes;
    return document && document->save("windows-1252", bytes) ? bytes : QByteArray();
}

TEST(WriteFailure, AFailedStepInLinesBoxesAndFilesEndsTheBuild)
{
    const auto project = kvx::CProject::MakeProject();
    ASSERT_TRUE(project->Attach());
    std::vector<kvx::XPtr<kvxpu::IPUPicture>> pictures(2);
    const QByteArray held(300, '\x5d'); // "]" bytes, so that the text holds "]]" to replace
    ASSERT_TRUE(project->Pictures().GetPictureForData(&pictures[0], 1, std::uint32_t(held.size()),
                                                      held.constData(), QString()));
    ASSERT_TRUE(project->Pictures().GetPictureForFile(
        &pictures[1], QStringLiteral("http://127.0.0.1:9/a.png"), 2));
    const QByteArray reference = BuiltWithLinesAndBoxes(project.Get(), pictures);
    ASSERT_FALSE(reference.isEmpty());
    ASSERT_TRUE(reference.contains("<![CDATA[") && reference.contains("url="));
    QString lint;
    ASSERT_TRUE(PassesXmllint(reference, &lint)) << lint.toStdString();
    int failures = 0;
    for (long count = 0;; ++count) {
        QByteArray bytes;
        bool failed = false;
        {
            FailingAllocations failing(count);
            bytes = BuiltWithLinesAndBoxes(project.Get(), pictures);
            failed = failing.Failed();
        }
        if (!failed)
            break;
        ++failures;
        if (!bytes.isEmpty()) {
            ASSERT_TRUE(bytes == reference) << "allocation " << count << ": a partial document\n"
                                         << bytes.left(400).constData();
        }
    }
    EXPECT_GT(failures, 100);
}

TEST(WriteFailure, AFailedStepFailsTheSaveWith153)
{
    const auto project = kvx::CProject::MakeProject();
    int code = -1;
    const QByteArray reference = WrittenDocument(*project, &code);
    ASSERT_EQ(code, 0);
    int failures = 0;
    for (long count = 0;; ++count) {
        kvx::XPtr<KeepingSink> sink;
        sink.Assign(new KeepingSink);
        kvx::XPtr<ZT4::CWriter> writer;
        writer.Assign(new ZT4::CWriter(sink.Get()));
        bool failed = false;
        {
            FailingAllocations failing(count);
            code = writer->WriteProject(project.Get());
            failed = failing.Failed();
        }
        if (!failed)
            break;
        ++failures;
        if (code == 0) {
            ASSERT_TRUE(sink->bytes == reference) << "allocation " << count << ": a partial document";
        } else {
            EXPECT_EQ(code, 153) << "allocation " << count;
            EXPECT_EQ(sink->writes, 0) << "allocation " << count;
        }
    }
    EXPECT_GT(failures, 20);
}

TEST(WriteFailure, WithoutTheSchemaEverySaveFails)
{
    const auto project = kvx::CProject::MakeProject();
    QTemporaryDir folder;
    struct Row
    {
        const char *why;
        QString schema;
        int code;
    };
    const Row rows[] = {
        {"the installed schema", QStringLiteral(ZT_SCHEMA_FILE), 0},
        {"no file there", folder.filePath(QStringLiteral("ztml.xsd")), 153},
        {"a file that is no schema", QStringLiteral(ZT_TEST_DATA_DIR "/../ZtmlTestSupport.h"),
         153},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        kvx::XPtr<KeepingSink> sink;
        sink.Assign(new KeepingSink);
        kvx::XPtr<ZT4::CWriter> writer;
        writer.Assign(new ZT4::CWriter(sink.Get(), row.schema));
        EXPECT_EQ(writer->WriteProject(project.Get()), row.code);
        EXPECT_EQ(sink->writes, row.code == 0 ? 1 : 0);
    }
}

} // namespace WriteFailureTest
