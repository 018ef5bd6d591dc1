#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/IniFile.h"
#include "Platform/CodePage/CodePage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace IniFileTest {

using namespace zt;

namespace {

QByteArray utf16Le(const QString &text)
{
    return zt::platform::utf16LeBytes(text);
}

const QByteArray Utf16LeMark("\xFF\xFE", 2);

QString tempFile(const QString &name = QStringLiteral("settings.ini"))
{
    return QDir(zt::test::makeTempFolder(QStringLiteral("ini"))).filePath(name);
}

QString writeIni(const QByteArray &bytes)
{
    const QString path = tempFile();
    EXPECT_TRUE(zt::test::writeFile(path, bytes));
    return path;
}

/// Every parameter of a section as "name=value" lines, in order.
QStringList linesOf(const CIniSection *section)
{
    QStringList lines;
    if (section == nullptr)
        return {QStringLiteral("<no section>")};
    for (int i = 0; i < section->GetParameterCount(); ++i)
        lines.append(section->GetParameterText(i).ToLine());
    return lines;
}

} // namespace

TEST(IniParameter, ParsesLines)
{
    struct Case
    {
        QString line;
        QString name;
        QString value;
    };
    const Case cases[] = {
        {QStringLiteral("a = b"), QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("  Server=db1 "), QStringLiteral("Server"), QStringLiteral("db1")},
        {QStringLiteral("a=b=c"), QStringLiteral("a"), QStringLiteral("b=c")},
        {QStringLiteral("a="), QStringLiteral("a"), QString()},
        {QStringLiteral("=5"), QString(), QString()},
        {QStringLiteral("  =5"), QString(), QString()},
        {QStringLiteral("no equals"), QString(), QString()},
        {QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        const CIniParameter parameter(c.line);
        EXPECT_EQ(parameter.name(), c.name) << c.line.toStdString();
        EXPECT_EQ(parameter.value(), c.value) << c.line.toStdString();
    }
    EXPECT_EQ(CIniParameter(QStringLiteral(" User = x y ")).ToLine(), QStringLiteral("User=x y"));
}

TEST(IniSection, ParameterOperations)
{
    CIniSection section(QStringLiteral("CONNECT"));
    section.AppendParameter(CIniParameter(QStringLiteral("Server=one")));
    section.AppendParameter(CIniParameter(QStringLiteral("server=two")));
    section.AppendParameter(CIniParameter(QStringLiteral("User=me")));

    EXPECT_EQ(section.GetParameterCount(), 3);
    EXPECT_EQ(section.GetValue(QStringLiteral("SERVER")), QStringLiteral("one"));
    EXPECT_EQ(section.FindParameter(QStringLiteral("user")).value(), QStringLiteral("me"));
    EXPECT_TRUE(section.FindParameter(QStringLiteral("Password")).isEmpty());
    EXPECT_EQ(section.GetValue(QStringLiteral("Password")), QString());
    EXPECT_TRUE(section.GetParameterText(3).isEmpty());
    EXPECT_TRUE(section.GetParameterText(-1).isEmpty());

    // An existing name keeps its form and takes the value unchanged.
    section.SetValue(QStringLiteral("SERVER"), QStringLiteral("  three "));
    // A new name is parsed from a line, so the value is trimmed.
    section.SetValue(QStringLiteral("Port"), QStringLiteral("  5432"));
    section.SetParameter(CIniParameter(QStringLiteral("user = you")));
    EXPECT_EQ(linesOf(&section),
              (QStringList{QStringLiteral("Server=  three "), QStringLiteral("server=two"),
                           QStringLiteral("User=you"), QStringLiteral("Port=5432")}));

    section.RemoveParameter(QStringLiteral("server"));
    EXPECT_EQ(section.GetValue(QStringLiteral("Server")), QStringLiteral("two"));
    section.RemoveParameterAt(7);
    section.RemoveParameterAt(-1);
    section.RemoveParameterAt(0);
    EXPECT_EQ(linesOf(&section),
              (QStringList{QStringLiteral("User=you"), QStringLiteral("Port=5432")}));
}

TEST(IniFile, LoadsSectionsAndParameters)
{
    const QString text = QStringLiteral("orphan=before any header\r\n"
                                        "[[Main]]\r\n"
                                        "; a comment=not a parameter\r\n"
                                        "  a = b \r\n"
                                        "=5\r\n"
                                        "just words\r\n"
                                        "[]\r\n"
                                        "c=d\r\n"
                                        "[CONNECT]\r\n"
                                        "Server=first\r\n"
                                        "[connect]\r\n"
                                        "Server=other case\r\n"
                                        "[CONNECT]\r\n"
                                        "User=second\r\n"
                                        "\r\n"
                                        "[ spaced ]\r\n"
                                        "k=\u00e9\u20ac\r\n");
    CIniFile ini(writeIni(Utf16LeMark + utf16Le(text)));

    EXPECT_EQ(ini.sectionNames(),
              (QStringList{QStringLiteral("Main"), QStringLiteral("CONNECT"),
                           QStringLiteral("connect"), QStringLiteral(" spaced ")}));
    EXPECT_EQ(linesOf(ini.FindSection(QStringLiteral("Main"))),
              (QStringList{QStringLiteral("a=b"), QStringLiteral("c=d")}))
        << "[] is no header; =5 and plain words are ignored";
    EXPECT_EQ(linesOf(ini.FindSection(QStringLiteral("CONNECT"))),
              QStringList{QStringLiteral("User=second")})
        << "the later section of one name wins";
    EXPECT_EQ(ini.FindSection(QStringLiteral("connect"))->GetValue(QStringLiteral("server")),
              QStringLiteral("other case"));
    EXPECT_EQ(ini.FindSection(QStringLiteral(" spaced "))->GetValue(QStringLiteral("K")),
              QStringLiteral("\u00e9\u20ac"));
    EXPECT_EQ(ini.FindSection(QStringLiteral("Connect")), nullptr);
}

TEST(IniFile, Encodings)
{
    const QString text = QStringLiteral("[S]\nName=Gr\u00fc\u00dfe\n");
    struct Case
    {
        QByteArray bytes;
        bool ok;
        const char *why;
    };
    const Case cases[] = {
        {Utf16LeMark + utf16Le(text), true, "UTF-16LE with its mark"},
        {utf16Le(text), true, "UTF-16LE without a mark"},
        {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), true, "UTF-8 with its mark"},
        {Utf16LeMark + utf16Le(text) + "x", false, "odd byte count"},
        {QByteArray("\xEF\xBB\xBF[S]\n\xFF"), false, "malformed UTF-8"},
    };
    for (const Case &c : cases) {
        CIniFile ini;
        EXPECT_EQ(ini.Load(writeIni(c.bytes)), c.ok) << c.why;
        if (c.ok) {
            ASSERT_NE(ini.FindSection(QStringLiteral("S")), nullptr) << c.why;
            EXPECT_EQ(ini.FindSection(QStringLiteral("S"))->GetValue(QStringLiteral("name")),
                      QStringLiteral("Gr\u00fc\u00dfe"))
                << c.why;
        } else {
            EXPECT_EQ(ini.sectionCount(), 0) << c.why;
        }
    }
}

TEST(IniFile, FailedOrEmptyLoads)
{
    CIniFile ini;
    auto section = std::make_unique<CIniSection>(QStringLiteral("Old"));
    ini.SetSection(std::move(section));
    EXPECT_FALSE(ini.Load(QString()));
    EXPECT_EQ(ini.sectionCount(), 0) << "loading drops every section first";

    ini.SetSection(std::make_unique<CIniSection>(QStringLiteral("Old")));
    EXPECT_FALSE(ini.Load(tempFile(QStringLiteral("absent.ini"))));
    EXPECT_EQ(ini.sectionCount(), 0);

    EXPECT_TRUE(ini.Load(writeIni(QByteArray())));
    EXPECT_EQ(ini.sectionCount(), 0);
    EXPECT_TRUE(ini.Load(writeIni(Utf16LeMark)));
    EXPECT_EQ(ini.sectionCount(), 0);
}

TEST(IniFile, SaveAndLoadAgain)
{
    CIniFile ini;
    auto connect = std::make_unique<CIniSection>(QStringLiteral("CONNECT"));
    connect->SetValue(QStringLiteral("Server"), QStringLiteral("db.example"));
    connect->SetValue(QStringLiteral("User"), QStringLiteral("\u00e9milie"));
    ini.SetSection(std::move(connect));
    auto schema = std::make_unique<CIniSection>(QStringLiteral("SCHEMA"));
    schema->SetValue(QStringLiteral("Table"), QStringLiteral("staff"));
    ini.SetSection(std::move(schema));
    ini.SetSection(std::make_unique<CIniSection>(QStringLiteral("SECTION_INFO")));

    const QString path = tempFile();
    ASSERT_TRUE(ini.Save(path));
    EXPECT_EQ(zt::test::readFile(path),
              Utf16LeMark + utf16Le(QStringLiteral("[CONNECT]\r\nServer=db.example\r\n"
                                                   "User=\u00e9milie\r\n\r\n"
                                                   "[SCHEMA]\r\nTable=staff\r\n\r\n"
                                                   "[SECTION_INFO]\r\n\r\n")));

    CIniFile back(path);
    EXPECT_EQ(back.sectionNames(), ini.sectionNames());
    for (const QString &name : ini.sectionNames())
        EXPECT_EQ(linesOf(back.FindSection(name)), linesOf(ini.FindSection(name)))
            << name.toStdString();
}

TEST(IniFile, SetSectionReplacesInPlace)
{
    CIniFile ini;
    auto first = std::make_unique<CIniSection>(QStringLiteral("A"));
    first->SetValue(QStringLiteral("k"), QStringLiteral("old"));
    ini.SetSection(std::move(first));
    ini.SetSection(std::make_unique<CIniSection>(QStringLiteral("B")));
    auto replacement = std::make_unique<CIniSection>(QStringLiteral("A"));
    replacement->SetValue(QStringLiteral("k"), QStringLiteral("new"));
    ini.SetSection(std::move(replacement));
    ini.SetSection(nullptr);

    EXPECT_EQ(ini.sectionNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(ini.FindSection(QStringLiteral("A"))->GetValue(QStringLiteral("K")),
              QStringLiteral("new"));
}

TEST(IniFile, FailedSavesReportFalse)
{
    CIniFile ini;
    ini.SetSection(std::make_unique<CIniSection>(QStringLiteral("S")));
    EXPECT_FALSE(ini.Save(QString()));
    EXPECT_FALSE(ini.Save(tempFile(QStringLiteral("missing/folder/x.ini"))));
    // A folder in the way is not replaced.
    const QString folder = zt::test::makeTempFolder();
    EXPECT_FALSE(ini.Save(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(IniFile, SectionNamesThatCannotBeWrittenBack)
{
    struct Case
    {
        QByteArray bytes;
        QStringList sections;
        QStringList firstLines;
        const char *why;
    };
    const Case cases[] = {
        // Found by fuzzing: UTF-16LE without a byte-order mark.
        {QByteArray::fromHex("5b005b005d00"), {}, {}, "[[] would name a section \"\""},
        {utf16Le(QStringLiteral("[A]\nk=1\n[[]B\nx=2\n")),
         {QStringLiteral("A")},
         {QStringLiteral("k=1")},
         "[[]B would name \"]B\"; x=2 stays out of A"},
        {utf16Le(QStringLiteral("[A]\nk=1\n[[]x]\ny=3\n[C]\nz=4\n")),
         {QStringLiteral("A"), QStringLiteral("C")},
         {QStringLiteral("k=1")},
         "the next good header starts a section again"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CIniFile ini;
        ASSERT_TRUE(ini.Load(writeIni(c.bytes)));
        EXPECT_EQ(ini.sectionNames(), c.sections);
        if (!c.sections.isEmpty()) {
            EXPECT_EQ(linesOf(ini.FindSection(c.sections.front())), c.firstLines);
        }

        // What was kept reads back the same after a save.
        const QString path = tempFile();
        ASSERT_TRUE(ini.Save(path));
        CIniFile back(path);
        EXPECT_EQ(back.sectionNames(), ini.sectionNames());
        for (const QString &name : ini.sectionNames())
            EXPECT_EQ(linesOf(back.FindSection(name)), linesOf(ini.FindSection(name)));
    }
}

TEST(IniFile, SaveRefusesNamesThatWouldNotReadBack)
{
    const QString names[] = {QString(),
                             QStringLiteral("]x"),
                             QStringLiteral("[x"),
                             QStringLiteral("x]"),
                             QStringLiteral("a\nb"),
                             QStringLiteral("a\rb")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(CIniFile::IsWritableSectionName(name));
        CIniFile ini;
        auto section = std::make_unique<CIniSection>(QStringLiteral("Good"));
        section->SetValue(QStringLiteral("k"), QStringLiteral("1"));
        ini.SetSection(std::move(section));
        ini.SetSection(std::make_unique<CIniSection>(name));
        const QString path = tempFile();
        ASSERT_TRUE(zt::test::writeFile(path, "old"));
        EXPECT_FALSE(ini.Save(path));
        EXPECT_EQ(zt::test::readFile(path), QByteArray("old")) << "the old file stays";
    }
    for (const QString &name : {QStringLiteral("x]y"), QStringLiteral(" spaced "),
                                QStringLiteral("a[b"), QStringLiteral(";x")})
        EXPECT_TRUE(CIniFile::IsWritableSectionName(name)) << name.toStdString();
}

} // namespace IniFileTest
