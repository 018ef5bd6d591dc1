// Reading chart documents: the result codes of bad documents, a document that can never reach
// a file, a DTD or an address, a stop, the file information, and what the writer makes
// validating and reading back.

#include "ZtmlTestSupport.h"

#include "Common/TestSupport/LocalHttpServer.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/tests/support/HolderDoubles.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Corvalin/tests/support/ProjectComparer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace ZTML::test::ZtmlReaderTest {

kvx::XPtr<kvx::CProject> generated()
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    kvx::test::COrgGenerator generator(*project, 12);
    EXPECT_EQ(generator.Build(), kvx::test::COrgGenerator::EBuild::Built);
    return project;
}

/// Reads `bytes` into a generated project and checks it is left as it was before the read.
int readKeepsProject(const QByteArray &bytes, const QString &schema = QStringLiteral(ZT_SCHEMA_FILE))
{
    kvx::XPtr<kvx::CProject> target = generated();
    const kvx::test::CProjectRecording before = kvx::test::CProjectRecording::Take(*target);
    const int result = ReadInto(*target, bytes, schema);
    EXPECT_EQ(kvx::test::CProjectComparer::Differences(
                  before, kvx::test::CProjectRecording::Take(*target)),
              std::vector<std::string>());
    return result;
}

TEST(ZtmlReader, WrittenDocumentsValidateAndReadBack)
{
    kvx::XPtr<kvx::CProject> project = generated();
    const QByteArray bytes = WrittenDocument(*project);
    ASSERT_FALSE(bytes.isEmpty());
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    // The document holds the organisation: read into a new project, it gives its boxes in a
    // chart of their own, one position per box written.
    kvx::XPtr<kvx::CProject> target = kvx::CProject::MakeProject();
    EXPECT_EQ(ReadInto(*target, bytes), 0);
    const kvx::test::CProjectRecording read = kvx::test::CProjectRecording::Take(*target);
    int positions = 0;
    for (const kvx::test::CProjectRecording::Event &event : read.events)
        positions += event.kind == kvx::test::CProjectRecording::EKind::Begin &&
                     event.classId == kvx::ciPosition && event.id > 0;
    EXPECT_GE(positions, 12);
    EXPECT_EQ(int(bytes.count("<ztml:position ")), 12);
    EXPECT_EQ(ReadInto(*project, bytes), 0);
    target->ClearHistory(true, true);
}

TEST(ZtmlReader, BadDocumentsGiveTheirCodeAndChangeNothing)
{
    const QString missing = QDir::temp().filePath(QStringLiteral("no-such-folder/ztml.xsd"));
    // The people are read from the bytes one by one, never as a tree: what is wrong inside
    // them is found all the same, before anything is read.
    const QByteArray written = WrittenDocument(*generated());
    const qsizetype lastPerson = written.lastIndexOf("<ztml:person ");
    ASSERT_GT(lastPerson, 0);
    const auto inLastPerson = [&](const QByteArray &from, const QByteArray &to) {
        QByteArray bytes = written;
        const qsizetype at = bytes.indexOf(from, lastPerson);
        EXPECT_GE(at, lastPerson) << from.constData();
        return bytes.replace(at, from.size(), to);
    };
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int code;
        QString schema = QStringLiteral(ZT_SCHEMA_FILE);
    } cases[] = {
        {"not well formed", "<?xml version=\"1.0\"?><ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\">", 106},
        {"empty", "", 106},
        {"another namespace", QByteArray(Skeleton()).replace("urn:tarnwick:ztml", "urn:other"), 154},
        {"another vocabulary", "<?xml version=\"1.0\"?><html><body/></html>", 154},
        {"sections out of order",
         QByteArray(Skeleton()).replace("<ztml:fieldDefs/><ztml:hierarchy>", "<ztml:hierarchy>")
             .replace("</ztml:hierarchy>", "</ztml:hierarchy><ztml:fieldDefs/>"), 154},
        {"a number past its bounds",
         Skeleton("<ztml:parameter paramID=\"99999999999\">0</ztml:parameter>"), 154},
        {"an unknown export target", Skeleton("<ztml:extcmd type=\"Other\"/>"), 154},
        {"a missing schema", Skeleton(), 154, missing},
        {"a person's attribute the format has not", inLastPerson("<ztml:person ", "<ztml:person other=\"1\" "), 154},
        {"a person's value of no known kind",
         inLastPerson("<ztml:fieldValues>", "<ztml:fieldValues><ztml:fieldOtherValue/>"), 154},
        {"a person's value cut short", inLastPerson("</ztml:fieldValues>", "</ztml:fieldValue>"), 106},
        {"an element inside the people the format has not",
         QByteArray(written).replace("</ztml:people>", "<ztml:other/></ztml:people>"), 154},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readKeepsProject(c.bytes, c.schema), c.code);
    }
    EXPECT_EQ(readKeepsProject(Skeleton()), 0);
}

TEST(ZtmlReader, ADocumentCutShortNeverReads)
{
    kvx::XPtr<kvx::CProject> project = generated();
    const QByteArray bytes = WrittenDocument(*project);
    ASSERT_GT(bytes.size(), 256);
    kvx::XPtr<kvx::CProject> target = kvx::CProject::MakeProject();
    const kvx::test::CProjectRecording before = kvx::test::CProjectRecording::Take(*target);
    for (qsizetype cut = 0; cut < bytes.size() - 2; cut += 64) {
        SCOPED_TRACE(cut);
        const int code = ReadInto(*target, bytes.left(cut));
        EXPECT_TRUE(code == 106 || code == 154) << code;
    }
    EXPECT_EQ(kvx::test::CProjectComparer::Differences(
                  before, kvx::test::CProjectRecording::Take(*target)),
              std::vector<std::string>());
}

TEST(ZtmlReader, NothingOutsideTheDocumentIsEverLoaded)
{
    QTemporaryDir folder;
    const QString secretPath = folder.filePath(QStringLiteral("secret.txt"));
    QFile secret(secretPath);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOPSECRET-1234");
    secret.close();
    zt::test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setRoute(QStringLiteral("/x.dtd"), {200, "<!ENTITY leak \"LEAKED\">", false});
    const QByteArray file = "file://" + secretPath.toUtf8();
    const QByteArray dtd = server.url(QStringLiteral("/x.dtd")).toUtf8();
    struct Case
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"an external entity naming a file",
         Skeleton("<ztml:parameter paramID=\"1\">&ext;</ztml:parameter>", {},
                  "<!DOCTYPE ztml:chart [<!ENTITY ext SYSTEM \"" + file + "\">]>\n")},
        {"an external entity in an attribute's place",
         Skeleton({}, "<ztml:box>&ext;</ztml:box>",
                  "<!DOCTYPE ztml:chart [<!ENTITY ext SYSTEM \"" + file + "\">]>\n")},
        {"an external document type", Skeleton({}, {}, "<!DOCTYPE ztml:chart SYSTEM \"" + dtd + "\">\n")},
        {"a parameter entity at an address",
         Skeleton({}, "<ztml:box>&leak;</ztml:box>",
                  "<!DOCTYPE ztml:chart [<!ENTITY % pe SYSTEM \"" + dtd + "\"> %pe;]>\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int code = readKeepsProject(c.bytes);
        EXPECT_TRUE(code == 0 || code == 154 || code == 106) << code;
        QString error;
        std::unique_ptr<zt::platform::XmlDocument> document =
            zt::platform::XmlDocument::parse(c.bytes, &error);
        if (document) {
            const QByteArray saved = document->save("UTF-8");
            EXPECT_FALSE(saved.contains("TOPSECRET")) << saved.toStdString();
            EXPECT_FALSE(saved.contains("LEAKED")) << saved.toStdString();
        }
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(ZtmlReader, NestedInternalEntitiesStaySmall)
{
    QByteArray prolog = "<!DOCTYPE ztml:chart [<!ENTITY e0 \"ha\">";
    for (int level = 1; level < 12; ++level)
        prolog += "<!ENTITY e" + QByteArray::number(level) + " \"" +
                  QByteArray("&e" + QByteArray::number(level - 1) + ";").repeated(10) + "\">";
    prolog += "]>\n";
    const QByteArray bytes = Skeleton({}, "<ztml:box>&e11;</ztml:box>", prolog);
    const int code = readKeepsProject(bytes);
    EXPECT_TRUE(code == 106 || code == 154) << code;
}

TEST(ZtmlReader, HugeDocumentsReadOrFailCleanly)
{
    // A million parameters the readers do not know: valid, read.
    EXPECT_EQ(readKeepsProject(
                  Skeleton(QByteArray("<ztml:parameter paramID=\"1\"/>").repeated(1000000))),
              0);
    // A CDATA section past libxml2's own text limit (10 MB), as a large embedded picture
    // is: read.
    const QByteArray cdata = "<ztml:parameter paramID=\"1\"><![CDATA[" +
                             QByteArray(12 * 1024 * 1024, 'a') + "]]></ztml:parameter>";
    EXPECT_EQ(readKeepsProject(Skeleton(cdata)), 0);
}

/// An element `name` carrying `attributes` attributes a0, a1... after `namespaces` declarations
/// of prefixes q0, q1...
QByteArray Carrying(const QByteArray &name, int attributes, int namespaces = 0)
{
    QByteArray element = "<ztml:" + name;
    for (int i = 0; i < namespaces; ++i)
        element += " xmlns:q" + QByteArray::number(i) + "=\"urn:q" + QByteArray::number(i) + "\"";
    for (int i = 0; i < attributes; ++i)
        element += " a" + QByteArray::number(i) + "=\"\"";
    return element + "/>";
}

TEST(ZtmlReader, AnElementWithMoreAttributesThanAnyChartHoldsIsRefusedAsDamaged)
{
    // Far past the bound, the parser's check of the attributes against each other would take
    // seconds (its time grows with the square of their number): the read ends early.
    const QByteArray inPeople = QByteArray(Skeleton()).replace(
        "<ztml:people/>", "<ztml:people>" + Carrying("person id=\"1\"", 40000) + "</ztml:people>");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int code;
        const char *notice; ///< what the one notice says; null: none shown
    } cases[] = {
        {"at the bound", Skeleton(Carrying("parameter paramID=\"1\"", 511)), 154, nullptr},
        {"one past it", Skeleton(Carrying("parameter paramID=\"1\"", 512)), 106,
         "more than 512 attributes"},
        {"far past it, on a person", inPeople, 106, "more than 512 attributes"},
        {"namespace declarations counted",
         Skeleton(Carrying("parameter paramID=\"1\"", 300, 300)), 106, "more than 512 attributes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zt::test::RecordingPrompter prompter;
        EXPECT_EQ(readKeepsProject(c.bytes), c.code);
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_TRUE(prompts[0].text.startsWith(QStringLiteral("The document cannot be opened")))
                << prompts[0].text.toStdString();
            EXPECT_TRUE(prompts[0].text.contains(QLatin1String(c.notice)))
                << prompts[0].text.toStdString();
        }
    }
}

TEST(ZtmlReader, AStopEndsTheParseOfALargeDocument)
{
    const QByteArray bytes =
        Skeleton(QByteArray("<ztml:parameter paramID=\"1\"/>").repeated(1000000));
    // How long the parse alone takes to its end (the file information parses and validates).
    QElapsedTimer timer;
    timer.start();
    kvx::CProjectFileInfo info;
    ASSERT_EQ(ReaderOver(bytes)->GetFileInfo(&info), 0);
    const qint64 parse = timer.elapsed();
    // The host asks to stop at its second poll, half a second into the read.
    kvx::test::BackingDouble backing;
    backing.stopFromPoll = 2;
    kvx::test::HolderDouble holder;
    holder.backing = &backing;
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject(&holder);
    kvx::XPtr<CReader> reader = ReaderOver(bytes);
    timer.restart();
    EXPECT_EQ(reader->Read(project.Get()), 11);
    const qint64 stopped = timer.elapsed();
    EXPECT_LT(stopped, 500 + parse / 2) << "the parse alone takes " << parse << " ms";
    EXPECT_EQ(backing.abortPolls, 2);
}

TEST(ZtmlReader, AStopGivesElevenAndTheNoticesStillShowOncePerCode)
{
    zt::test::RecordingPrompter prompter;
    kvx::test::BackingDouble backing;
    backing.readerAborted = true;
    kvx::test::HolderDouble holder;
    holder.backing = &backing;
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject(&holder);
    kvx::XPtr<CReader> reader = ReaderOver(Skeleton());
    reader->AddMessage(16, QStringLiteral("first"));
    reader->AddMessage(16, QStringLiteral("second of the same code"));
    reader->AddMessage(40, QStringLiteral("recorded, not shown"));
    EXPECT_EQ(reader->Read(project.Get()), 11);
    EXPECT_TRUE(reader->IsStopRequested());
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, QStringLiteral("first"));
    EXPECT_EQ(prompts[0].caption, QStringLiteral("Zentrel"));
    EXPECT_EQ(prompts[0].icon, zt::platform::MB_ICONINFORMATION);
    EXPECT_EQ(prompts[0].thread, QThread::currentThread());
    EXPECT_EQ(reader->Read(project.Get()), 11) << "a second read answers the stored result";
}

TEST(ZtmlReader, FileInformationOfAValidDocument)
{
    kvx::CProjectFileInfo info;
    EXPECT_EQ(ReaderOver(Skeleton())->GetFileInfo(&info), 0);
    EXPECT_EQ(info.version, 4);
    EXPECT_EQ(info.programVersion, 65778u);
    EXPECT_EQ(info.productName, QStringLiteral("Zentrel 4SE(or previous)"));

    kvx::CProjectFileInfo untouched;
    untouched.programVersion = 7;
    EXPECT_EQ(ReaderOver("<?xml version=\"1.0\"?><a/>")->GetFileInfo(&untouched), 154);
    EXPECT_EQ(untouched.programVersion, 7u);
    const QString missing = QDir::temp().filePath(QStringLiteral("no-such-folder/ztml.xsd"));
    EXPECT_EQ(ReaderOver(Skeleton(), missing)->GetFileInfo(&untouched), 154);
}

TEST(ZtmlReader, AReaderWithoutInputAnswersUnreadable)
{
    kvx::XPtr<CReader> reader;
    reader.Assign(new CReader(nullptr, QStringLiteral(ZT_SCHEMA_FILE)));
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    EXPECT_EQ(reader->Read(project.Get()), 106);
    kvx::CProjectFileInfo info;
    EXPECT_EQ(reader->GetFileInfo(&info), 106);
}

TEST(ZtmlReader, AReaderLeftUnusedEndsItsWorkerAndALaterOneStillReads)
{
    // A reader whose worker still waits for its commands is ended and joined when released
    // (a thread left joinable would end the process).
    for (int i = 0; i < 20; ++i)
        ReaderOver(Skeleton());
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    EXPECT_EQ(ReadInto(*project, Skeleton()), 0);
}

} // namespace ZTML::test::ZtmlReaderTest
