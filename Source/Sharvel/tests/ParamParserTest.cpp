// The command-line reader and writer: every edge of the reading rules in one table, the
// process's arguments as the shell hands them, the line written back reading the same again
// (the sets whose order or characters the writer must mind, and a fixed-seed run of field sets
// made by reading).

#include "Common/TestSupport/RecordingPrompter.h"
#include "Sharvel/CommandLine/ParamParser.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::ParamParserTest {

using P = CParamParser;

struct LineCase
{
    const char *why;
    const char16_t *line;
    int error;
    const char16_t *errorWord; ///< null: not checked
    std::function<void(const P &)> check;
};

const LineCase kLineCases[] = {
    {"-pr is no switch", u"-pr", P::eUnknownSwitch, u"-pr", nullptr},
    {"-ppr publishes to the printer", u"-ppr", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_nCommand, P::ePublish);
         EXPECT_EQ(p.m_nTarget, 2);
         EXPECT_TRUE(p.m_bNoPrompts);
         EXPECT_EQ(p.m_nShellCommand, P::FileNothing);
     }},
    {"publish targets in any case", u"-pHTML", P::eOk, nullptr,
     [](const P &p) { EXPECT_EQ(p.m_nTarget, 7); }},
    {"the task number may follow later switches", u"-s -q 5", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_nCommand, P::eStoredTask);
         EXPECT_EQ(p.m_nTask, 5);
         EXPECT_TRUE(p.m_bQuiet);
         EXPECT_TRUE(p.m_bNoPrompts);
     }},
    {"a password may begin with -", u"-pass -secret", P::eOk, nullptr,
     [](const P &p) { EXPECT_EQ(p.m_strPassword, QStringLiteral("-secret")); }},
    {"a switch where the import source was expected", u"-i -q", P::eValueExpected, u"-q", nullptr},
    {"an unquoted word beginning with - is a switch", u"-new -open.ztx", P::eUnknownSwitch,
     u"-open.ztx", nullptr},
    {"three quoted files", u"\"a\" \"b\" \"c\"", P::eTooManyFiles, u"c", nullptr},
    {"print to: printer, driver and port", u"-pt \"f\" \"pr\" \"dr\" \"po\"", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_strFile, QStringLiteral("f"));
         EXPECT_EQ(p.m_strPrinterName, QStringLiteral("pr"));
         EXPECT_EQ(p.m_strDriverName, QStringLiteral("dr"));
         EXPECT_EQ(p.m_strPortName, QStringLiteral("po"));
         EXPECT_EQ(p.m_nShellCommand, P::FilePrintTo);
     }},
    {"print to: a fifth word", u"-pt \"f\" \"pr\" \"dr\" \"po\" \"x\"", P::eTooManyFiles, u"x",
     nullptr},
    {"two commands", u"-new -p", P::eTwoCommands, u"-p", nullptr},
    {"a refresh after a stored task", u"-s 3 -r", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_nCommand, P::eStoredTask);
         EXPECT_TRUE(p.m_bRefreshCombined);
         EXPECT_EQ(p.m_nTarget, -1);
     }},
    {"a refresh before a stored task", u"-r -s 3", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_nCommand, P::eStoredTask);
         EXPECT_TRUE(p.m_bRefreshCombined);
         EXPECT_EQ(p.m_nTarget, 100);
     }},
    {"a publish target is stored before the second command fails", u"-new -pw", P::eTwoCommands,
     u"-pw", [](const P &p) { EXPECT_EQ(p.m_nTarget, 3); }},
    {"a bare file opens", u"chart.ztx", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_nCommand, P::eOpen);
         EXPECT_EQ(p.m_nShellCommand, P::FileOpen);
         EXPECT_EQ(p.m_strDocument, QStringLiteral("chart.ztx"));
         EXPECT_EQ(p.m_strFileName, QStringLiteral("chart.ztx"));
     }},
    {"an import source alone opens it", u"-i \"src.csv\"", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_nCommand, P::eOpen);
         EXPECT_EQ(p.m_strDocument, QStringLiteral("src.csv"));
         EXPECT_TRUE(p.m_strFile.isEmpty());
     }},
    {"-Embedding alone turns the splash off", u"-Embedding", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_nCommand, P::eNoCommand);
         EXPECT_TRUE(p.m_bRunEmbedded);
         EXPECT_FALSE(p.m_bShowSplash);
     }},
    {"template part letters", u"-tdbZ \"t.ztt\"", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_nParts, 0x3u);
         EXPECT_EQ(p.m_strTemplate, QStringLiteral("t.ztt"));
     }},
    {"a bare -t", u"-t", P::eOk, nullptr, [](const P &p) { EXPECT_EQ(p.m_nParts, 0x3FFFu); }},
    {"-ta", u"-ta", P::eOk, nullptr, [](const P &p) { EXPECT_EQ(p.m_nParts, 0xFFFu); }},
    {"part letters accumulate", u"-td \"a.ztt\" -to \"b.ztt\"", P::eOk, nullptr,
     [](const P &p) { EXPECT_EQ(p.m_nParts, 0x1001u); }},
    {"a top record", u"-TopRecord 0000002A0002BEEF", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_TRUE(p.m_bTopRecord);
         EXPECT_EQ(p.m_nTopRecord, 0x2Au);
         EXPECT_EQ(p.m_TopRecordKey, QByteArray("\xBE\xEF"));
     }},
    {"a top record of the wrong length", u"-TopRecord 0000002A0003BEEF", P::eBadTopRecord, nullptr,
     [](const P &p) { EXPECT_FALSE(p.m_bTopRecord); }},
    {"an opening quote without its close takes the rest", u"-q \"a b -n", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_strFile, QStringLiteral("\"a b -n"));
         EXPECT_FALSE(p.m_bNoPrompts);
     }},
    {"a doubled quote inside quotes is one quote", u"\"say \"\"hi\"\"\" \"\"\"\"", P::eOk,
     nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_strFile, QStringLiteral("say \"hi\""));
         EXPECT_EQ(p.m_strSecondFile, QStringLiteral("\""));
     }},
    {"a word in error is named as it stands", u"\"a\" \"b\" \"c\"\"d\"", P::eTooManyFiles,
     u"c\"\"d", nullptr},
    {"an empty quoted word ends the line", u"-q \"\" -new", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_TRUE(p.m_bQuiet);
         EXPECT_EQ(p.m_nCommand, P::eNoCommand);
     }},
    {"switches written together", u"-q-NoSave", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_TRUE(p.m_bQuiet);
         EXPECT_TRUE(p.m_bNoSave);
     }},
    {"a task number that is no number", u"-s x", P::eBadTaskNumber, u"x", nullptr},
    {"a selection number that is no number", u"-s1 x", P::eBadSelectionNumber, u"x", nullptr},
    {"selections", u"-s2 \"two\" -s3 \"a,b\" -ss 4 -sn \"n\"", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_nSelectionKind, 2);
         EXPECT_EQ(p.m_strSelectS2, QStringLiteral("two"));
         EXPECT_EQ(p.m_strSelectS3, QStringLiteral("a;b"));
         EXPECT_EQ(p.m_nSelectSS, 4);
         EXPECT_EQ(p.m_strSelectSN, QStringLiteral("n"));
     }},
    {"a task id", u"-TaskId 12abc", P::eOk, nullptr,
     [](const P &p) { EXPECT_EQ(p.m_nTaskId, 12); }},
    {"no-launch", u"-c", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_nNoLaunch, 1);
         EXPECT_TRUE(p.m_bNoLaunch);
     }},
    {"register", u"-Regserver", P::eOk, nullptr,
     [](const P &p) { EXPECT_EQ(p.m_nShellCommand, P::AppRegister); }},
    {"an empty switch", u"-", P::eUnknownSwitch, u"-", nullptr},
    {"keywords ignore case", u"-NEWTEMPL", P::eOk, nullptr,
     [](const P &p) {
         EXPECT_EQ(p.m_nCommand, P::eNewFromTemplate);
         EXPECT_EQ(p.m_nShellCommand, P::FileNew);
         EXPECT_TRUE(p.m_bNoPrompts);
     }},
};

TEST(ParamParser, EveryEdgeOfTheLineReadsAsItShould)
{
    zt::test::RecordingPrompter prompter;
    for (const LineCase &row : kLineCases) {
        SCOPED_TRACE(row.why);
        P parser;
        CConstiStr errorWord; // a view into the line
        const QString line = QString::fromUtf16(row.line);
        EXPECT_EQ(parser.ParseLine(line, false, &errorWord), row.error);
        if (row.errorWord) {
            EXPECT_EQ(errorWord.ToString(), QString::fromUtf16(row.errorWord));
        }
        if (row.check)
            row.check(parser);
    }
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST(ParamParser, AnIncompleteFieldPairIsToldUnlessQuietAndReadingSucceeds)
{
    struct Row
    {
        const char16_t *line;
        size_t prompts;
    } rows[] = {{u"-hpos \"Pos\"", 1}, {u"-hpos \"Pos\" -q", 0}, {u"-hpos \"P\" -hrepto \"R\"", 0}};
    for (const Row &row : rows) {
        zt::test::RecordingPrompter prompter;
        P parser;
        EXPECT_EQ(parser.ParseLine(QString::fromUtf16(row.line), false), P::eOk);
        ASSERT_EQ(prompter.Prompts().size(), row.prompts);
        if (row.prompts) {
            EXPECT_TRUE(prompter.Prompts()[0].text.contains(QStringLiteral("hpos and hrepto")));
        }
        ASSERT_TRUE(parser.m_pFieldNames);
        EXPECT_TRUE(parser.m_pFieldNames->second.startsWith(u'P'));
    }
}

TEST(ParamParser, TheProgramWordIsDroppedWhenAsked)
{
    P parser;
    EXPECT_EQ(parser.ParseLine(QStringLiteral("zentrel \"c.ztx\""), true), P::eOk);
    EXPECT_EQ(parser.m_strFile, QStringLiteral("c.ztx"));
    P kept;
    EXPECT_EQ(kept.ParseLine(QStringLiteral("zentrel \"c.ztx\""), false), P::eOk);
    EXPECT_EQ(kept.m_strFile, QStringLiteral("zentrel"));
    EXPECT_EQ(kept.m_strSecondFile, QStringLiteral("c.ztx"));
}

TEST(ParamParser, ArgumentsReadAsTheShellHandsThem)
{
    zt::test::RecordingPrompter prompter;
    {
        SCOPED_TRACE("an absolute path holding - opens");
        P parser;
        EXPECT_EQ(parser.ParseArguments({"zentrel", "/home/ann/org-charts/q-3.ztx"}, true), P::eOk);
        EXPECT_EQ(parser.m_nCommand, P::eOpen);
        EXPECT_EQ(parser.m_strFileName, QStringLiteral("/home/ann/org-charts/q-3.ztx"));
    }
    {
        SCOPED_TRACE("-or with -p and a file");
        P parser;
        EXPECT_EQ(parser.ParseArguments({"zentrel", "-or", "-p", "/tmp/a-b.ztx"}, true), P::eOk);
        EXPECT_TRUE(parser.m_bHandOff);
        EXPECT_EQ(parser.m_nCommand, P::ePrint);
        EXPECT_EQ(parser.m_nShellCommand, P::FilePrint);
        EXPECT_EQ(parser.m_strFile, QStringLiteral("/tmp/a-b.ztx"));
    }
    {
        SCOPED_TRACE("a password beginning with - (quoted for the shell)");
        P parser;
        EXPECT_EQ(parser.ParseArguments({"zentrel", "-pass", "-my secret", "c.ztx"}, true), P::eOk);
        EXPECT_EQ(parser.m_strPassword, QStringLiteral("-my secret"));
        EXPECT_EQ(parser.m_strFile, QStringLiteral("c.ztx"));
    }
    {
        SCOPED_TRACE("a word beginning with - where a file was meant is a switch");
        P parser;
        CConstiStr errorWord;
        const QStringList arguments{"zentrel", "-new", "-open.ztx"};
        EXPECT_EQ(parser.ParseArguments(arguments, true, &errorWord), P::eUnknownSwitch);
        EXPECT_EQ(errorWord.ToString(), QStringLiteral("-open.ztx"));
    }
    EXPECT_TRUE(prompter.Prompts().empty());
}

TEST(ParamParser, TheStartUpShowsAWrongLineAndStartsAsWithoutArguments)
{
    zt::test::RecordingPrompter prompter;
    P parser;
    EXPECT_EQ(parser.ParseStartupArguments({"zentrel", "-q", "-bogus"}, QStringLiteral("Zentrel")),
              P::eUnknownSwitch);
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts()[0].text, QStringLiteral("Wrong command line zentrel -q -bogus"));
    EXPECT_EQ(prompter.Prompts()[0].caption, QStringLiteral("Zentrel"));
    EXPECT_EQ(prompter.Prompts()[0].icon, zt::platform::MB_ICONERROR);
    EXPECT_FALSE(parser.m_bQuiet);
    EXPECT_EQ(parser.m_nShellCommand, P::FileNothing);
}

TEST(ParamParser, TheWriterWritesEachCommandAsItReadsAgain)
{
    struct Row
    {
        const char16_t *line;
        const char16_t *written;
    } rows[] = {
        {u"-Register", u"-RegServer"},
        {u"-Unregister", u"-Unregserver"},
        {u"-dde", u"-DDE"},
        {u"-ppdf \"c.ztx\" \"out.pdf\"", u"-ppdf \"c.ztx\" \"out.pdf\" -n"},
        {u"-i \"src.csv\" \"c.ztx\" -q", u"\"c.ztx\" -i \"src.csv\" -q"},
        {u"-s 4 -r -RefreshToTemp -TaskId 9", u"-s 4 -TaskId 9 -r -RefreshToTemp -n"},
        {u"-TopRecord 0000002A0002BEEF", u"-TopRecord 0000002A0002BEEF"},
        // The chart file of a stored task goes before its number, else it reads as the run's
        // second file.
        {u"\"c.ztx\" -s 4 \"out.ztx\"", u"\"c.ztx\" -s 4 \"out.ztx\" -n"},
        // A print-to's files read before its switch go before it, else the second would read
        // as the printer.
        {u"a.ztx b.ztx -pt printer", u"\"a.ztx\" \"b.ztx\" -pt \"printer\" -n"},
        {u"\"say \"\"hi\"\".ztx\"", u"\"say \"\"hi\"\".ztx\""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.line).toStdString());
        P parser;
        ASSERT_EQ(parser.ParseLine(QString::fromUtf16(row.line), false), P::eOk);
        EXPECT_EQ(parser.CreateParamString(), QString::fromUtf16(row.written));
    }
}

/// The fields a written line carries.
void expectSameWritten(const P &a, const P &b)
{
    EXPECT_EQ(a.m_nCommand, b.m_nCommand);
    if (a.m_nCommand == P::ePublish) {
        EXPECT_EQ(a.m_nTarget, b.m_nTarget);
    }
    if (a.m_nCommand == P::eStoredTask) {
        EXPECT_EQ(a.m_nTask, b.m_nTask);
        EXPECT_EQ(a.m_bRefreshCombined, b.m_bRefreshCombined);
    }
    EXPECT_EQ(a.m_strFile, b.m_strFile);
    EXPECT_EQ(a.m_strSecondFile, b.m_strSecondFile);
    EXPECT_EQ(a.m_strPrinterName, b.m_strPrinterName);
    EXPECT_EQ(a.m_strDriverName, b.m_strDriverName);
    EXPECT_EQ(a.m_strPortName, b.m_strPortName);
    EXPECT_EQ(a.m_strDocument, b.m_strDocument);
    EXPECT_EQ(a.m_nTaskId, b.m_nTaskId);
    EXPECT_EQ(a.m_bYes, b.m_bYes);
    EXPECT_EQ(a.m_bQuiet, b.m_bQuiet);
    EXPECT_EQ(a.m_bNoSave, b.m_bNoSave);
    EXPECT_EQ(a.m_bCloseOnError, b.m_bCloseOnError);
    EXPECT_EQ(a.m_nNoLaunch, b.m_nNoLaunch);
    EXPECT_EQ(a.m_bTopRecord, b.m_bTopRecord);
    EXPECT_EQ(a.m_nTopRecord, b.m_nTopRecord);
    EXPECT_EQ(a.m_TopRecordKey, b.m_TopRecordKey);
    EXPECT_EQ(a.m_bUpdate, b.m_bUpdate);
    EXPECT_EQ(a.m_bNoPrompts, b.m_bNoPrompts);
}

TEST(ParamParser, EveryReadSetWritesALineThatReadsTheSame)
{
    // The process's arguments as a user or the shell gives them, or a line; the set read from
    // them, written and read again, is the set read.
    struct Row
    {
        QStringList arguments;
        const char16_t *line = nullptr;
    } rows[] = {
        {{"zentrel", "a.ztx", "b.ztx", "-pt", "printer"}},
        {{"zentrel", "a.ztx", "b.ztx", "-r", "-pt", "printer", "driver", "port"}},
        {{"zentrel", "-s", "2", "out\" -y \"x.ztx"}},
        {{"zentrel", "\"", "-pt", "\"\"", "a\"\"\"b"}},
        {{"zentrel", "-i", "src.csv"}},
        {{"zentrel", "-s", "3", "-i", "src \"1\".csv", "-q"}},
        {{}, u"c.ztx -TaskId \"-5\""},
    };
    for (const Row &row : rows) {
        P parser;
        if (row.line) {
            SCOPED_TRACE(QString::fromUtf16(row.line).toStdString());
            ASSERT_EQ(parser.ParseLine(QString::fromUtf16(row.line), false), P::eOk);
        } else {
            SCOPED_TRACE(row.arguments.join(u'|').toStdString());
            ASSERT_EQ(parser.ParseArguments(row.arguments, true), P::eOk);
        }
        const QString line = parser.CreateParamString();
        SCOPED_TRACE(line.toStdString());
        P again;
        ASSERT_EQ(again.ParseLine(line, false), P::eOk);
        expectSameWritten(again, parser);
    }
}

TEST(ParamParser, RandomFieldSetsReadBackFromTheirWrittenLine)
{
    // Field sets made by reading random argument lists: commands, files with blanks and "-",
    // flags, task numbers and ids, top records.
    QRandomGenerator random(146);
    const QStringList commands{
        "",     "-new", "-newTempl", "-startImport", "-p", "-pt",       "-ppr",         "-pw",
        "-ppp", "-po",  "-phtml",    "-ppdf",        "-r", "-Register", "-Unregserver", "-dde"};
    const QStringList flags{"-y", "-q", "-NoSave", "-CloseOnError", "-NoLaunch", "-u",
                            "-n", "-f", "-c"};
    const QStringList files{"/home/ann/a-b c.ztx", "chart.ztx",  "-",
                            "out put.pdf",         "/tmp/x/y-z", "C:\\Charts\\q.ztx",
                            "say \"hi\".ztx",     "\"\""};
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        QStringList arguments{"zentrel"};
        const bool task = random.bounded(4) == 0;
        if (task) {
            if (random.bounded(2))
                arguments << files[random.bounded(int(files.size()))];
            arguments << "-s" << QString::number(int(random.bounded(100000)) - 10);
            if (random.bounded(2))
                arguments << "-r";
            if (random.bounded(2))
                arguments << "-RefreshToTemp";
        } else if (const QString command = commands[random.bounded(int(commands.size()))];
                   !command.isEmpty()) {
            arguments << command;
        }
        for (int i = int(random.bounded(4)); i > 0; --i)
            arguments << files[random.bounded(int(files.size()))];
        if (random.bounded(3) == 0)
            arguments << "-i" << files[random.bounded(int(files.size()))];
        for (int i = int(random.bounded(4)); i > 0; --i)
            arguments << flags[random.bounded(int(flags.size()))];
        if (random.bounded(3) == 0)
            arguments << "-TaskId" << QString::number(random.bounded(1000));
        if (random.bounded(4) == 0) {
            const int keyLength = int(random.bounded(4));
            QString record = QString::asprintf("%08X%04X", random.generate(), keyLength);
            for (int i = 0; i < keyLength; ++i)
                record += QString::asprintf("%02X", unsigned(random.bounded(256)));
            arguments << "-TopRecord" << record;
        }
        P parser;
        if (parser.ParseArguments(arguments, true) != P::eOk)
            continue;
        ++read;
        SCOPED_TRACE(arguments.join(u'|').toStdString());
        const QString line = parser.CreateParamString();
        P again;
        ASSERT_EQ(again.ParseLine(line, false), P::eOk) << line.toStdString();
        expectSameWritten(parser, again);
    }
    EXPECT_GT(read, 150);
}

TEST(ParamParser, TheProgramsPathIsTheRunningBinarysAbsolutePath)
{
    const QString path = P::GetAppPathName();
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(),
              QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

TEST(ParamParser, ResetKeepsWhatItLeaves)
{
    P parser;
    ASSERT_EQ(parser.ParseLine(QStringLiteral("-c -hpos \"P\" -hrepto \"R\" -q \"c.ztx\" "
                                              "-TopRecord 0000002A0000"),
                               false),
              P::eOk);
    parser.Reset();
    EXPECT_TRUE(parser.m_pFieldNames);
    EXPECT_TRUE(parser.m_bNoLaunch);
    EXPECT_EQ(parser.m_nNoLaunch, 0);
    EXPECT_EQ(parser.m_nTopRecord, 0x2Au);
    EXPECT_FALSE(parser.m_bTopRecord);
    EXPECT_EQ(parser.m_strFileName, QStringLiteral("c.ztx"));
    EXPECT_TRUE(parser.m_strFile.isEmpty());
    EXPECT_FALSE(parser.m_bQuiet);
    EXPECT_EQ(parser.m_nShellCommand, P::FileNothing);
}

} // namespace kvx::test::ParamParserTest
