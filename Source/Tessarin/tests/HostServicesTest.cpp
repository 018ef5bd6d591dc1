#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/BoxLayouts/L5Layout.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XCommand.h"
#include "Corvalin/Styles/LSBoxLayoutStyles.h"
#include "Platform/DateTime/OleDate.h"
#include "Platform/Locale/Locale.h"
#include "Platform/Paths/AppPaths.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Variant/Variant.h"
#include "Smorvale/Model/XLayout5.h"
#include "Tessarin/Outputs/ZTHostHolder.h"
#include "Tessarin/RichText/RichTextImpl.h"
#include "Tessarin/Services/HostDates.h"
#include "Tessarin/Services/HostStartup.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>

#include <cstdint>
#include <limits>
#include <thread>

namespace kvx::test::HostServicesTest {

using namespace zt::platform;

constexpr LCID EnUS = 1033;
constexpr LCID DeDE = 1031;
constexpr LCID FrFR = 1036;

/// The user's default locale for one test.
class UserLocale
{
public:
    explicit UserLocale(LCID lcid)
        : m_former(userDefaultLCID())
    {
        setUserDefaultLCID(lcid);
    }
    ~UserLocale() { setUserDefaultLCID(m_former); }

private:
    LCID m_former;
};

/// A string value of the current user's registry for one test.
class UserValue
{
public:
    UserValue(const QString &key, const QString &name, const QString &value)
        : m_key(key)
        , m_name(name)
    {
        RegKey opened;
        EXPECT_EQ(opened.create(HKEY_CURRENT_USER, key), ERROR_SUCCESS);
        QString text = value;
        text.append(QChar(0));
        EXPECT_EQ(opened.setValue(name, REG_SZ,
                                  QByteArray(reinterpret_cast<const char *>(text.utf16()),
                                             text.size() * 2)),
                  ERROR_SUCCESS);
    }
    ~UserValue()
    {
        RegKey opened;
        if (opened.open(HKEY_CURRENT_USER, m_key, RegAccess::All) == ERROR_SUCCESS)
            opened.deleteValue(m_name);
    }

private:
    QString m_key;
    QString m_name;
};

double oleDate(int year, int month, int day, int hour = 0, int minute = 0)
{
    return oleDateOf(oleDayNumber(year, month, day), hour * 3600.0 + minute * 60.0);
}

template <std::size_t Size> void setText(std::array<char16_t, Size> &field, const QString &text)
{
    field.fill(0);
    for (qsizetype i = 0; i < text.size() && i < qsizetype(Size); ++i)
        field[std::size_t(i)] = text[i].unicode();
}

// ---- start-up ----

/// Services that count what a start-up did.
struct CountedServices
{
    static inline int drawingRunning = 0;
    static inline int richTextRunning = 0;
    static inline int threadReleases = 0;
    static inline bool drawingStarts = true;
    static CHostStartup::Services Make()
    {
        drawingRunning = richTextRunning = threadReleases = 0;
        drawingStarts = true;
        CHostStartup::Services services;
        services.startDrawing = [] {
            drawingRunning += drawingStarts ? 1 : 0;
            return drawingStarts;
        };
        services.stopDrawing = [] { --drawingRunning; };
        services.startRichText = [](void *, bool) {
            ++richTextRunning;
            return true;
        };
        services.stopRichText = [] { --richTextRunning; };
        services.releaseThreadRichEdit = [] { ++threadReleases; };
        return services;
    }
};

TEST(HostServices, OnlyTheLastShutdownStopsWhatTheFirstStartupStarted)
{
    CHostStartup state(CountedServices::Make());
    EXPECT_TRUE(state.Startup(nullptr, true));
    EXPECT_TRUE(state.Startup(nullptr, true));
    state.Shutdown();
    EXPECT_EQ(CountedServices::drawingRunning, 1);
    EXPECT_EQ(CountedServices::richTextRunning, 1);
    EXPECT_TRUE(state.IsDrawingStarted());
    state.Shutdown();
    EXPECT_EQ(CountedServices::drawingRunning, 0);
    EXPECT_EQ(CountedServices::richTextRunning, 0);
    EXPECT_FALSE(state.IsDrawingStarted());
    // Every shutdown releases the calling thread's rich-edit control.
    EXPECT_EQ(CountedServices::threadReleases, 2);
    EXPECT_EQ(state.Count(), 0);
}

TEST(HostServices, AFailedFirstStartupIsReportedByEveryLaterOne)
{
    CHostStartup state(CountedServices::Make());
    CountedServices::drawingStarts = false;
    EXPECT_FALSE(state.Startup(nullptr, false));
    EXPECT_EQ(state.FailureBits(), std::uint32_t(CHostStartup::DrawingFailed));
    CountedServices::drawingStarts = true;
    EXPECT_FALSE(state.Startup(nullptr, false)); // the bit stays
    state.Shutdown();
    state.Shutdown();
    EXPECT_FALSE(state.Startup(nullptr, false));
    EXPECT_EQ(state.FailureBits(), std::uint32_t(CHostStartup::DrawingFailed));
    state.Shutdown();
}

TEST(HostServices, TheHostsInstanceCountKeepsRichTextRunningUntilTheLastExit)
{
    CZTHostHolder host;
    CHostStartup &process = CZTIFHolderFake::ProcessStartup();
    ASSERT_EQ(process.Count(), 0);
    EXPECT_TRUE(host.getLocaleInfo()->initInstance(nullptr, true));
    EXPECT_TRUE(host.getLocaleInfo()->initInstance(nullptr, true));
    host.getLocaleInfo()->exitInstance();
    EXPECT_TRUE(CRichTextImpl::IsStarted());
    EXPECT_TRUE(process.IsDrawingStarted());
    host.getLocaleInfo()->exitInstance();
    EXPECT_FALSE(CRichTextImpl::IsStarted());
    EXPECT_FALSE(process.IsDrawingStarted());
    EXPECT_EQ(process.Count(), 0);
    CRichTextImpl::Startup(nullptr, true); // as the other tests of the program found it
}

TEST(HostServices, TwoThreadsStartingAndEndingTheHostLeaveTheCountBalanced)
{
    CZTHostHolder host;
    XLocaleInfo *locale = host.getLocaleInfo();
    CHostStartup &process = CZTIFHolderFake::ProcessStartup();
    ASSERT_EQ(process.Count(), 0);
    ASSERT_TRUE(locale->initInstance(nullptr, true)); // keeps the services up throughout
    auto cycle = [locale] {
        for (int i = 0; i < 500; ++i) {
            locale->initInstance(nullptr, true);
            locale->exitInstance();
        }
    };
    std::thread first(cycle);
    std::thread second(cycle);
    first.join();
    second.join();
    EXPECT_EQ(process.Count(), 1);
    EXPECT_TRUE(process.IsDrawingStarted());
    locale->exitInstance();
    EXPECT_EQ(process.Count(), 0);
    CRichTextImpl::Startup(nullptr, true);
}

TEST(HostServices, LinkColoursFromTheUsersSettings)
{
    struct Row
    {
        const char *text;
        std::int64_t color;
    };
    for (const Row &row : {Row{"0,128,255", 0xFF8000}, Row{"0,128", -1}, Row{"a,b,c", 0},
                           Row{"-1,2,3", -1}, Row{"1,-1,3", -1}, Row{"1,2,", -1},
                           Row{" 1, 2, 3", 0x030201}, Row{"257,0,0", 1}})
        EXPECT_EQ(CHostStartup::ParseColorText(QString::fromLatin1(row.text)), row.color)
            << row.text;

    const QString key = QStringLiteral("Software\\Microsoft\\Internet Explorer\\Settings");
    {
        UserValue anchor(key, QStringLiteral("Anchor Color"), QStringLiteral("0,128,255"));
        UserValue visited(key, QStringLiteral("Anchor Color Visited"), QStringLiteral("0,128"));
        CHostStartup state(CHostStartup::Services{});
        state.Startup(nullptr, false);
        EXPECT_EQ(state.LinkColor(), 0xFF8000u);
        EXPECT_EQ(state.VisitedLinkColor(), CHostStartup::DefaultVisitedLinkColor);
        state.Shutdown();
    }
    {
        // A value that does not fit the buffer of 24 bytes leaves the colour.
        UserValue anchor(key, QStringLiteral("Anchor Color"), QStringLiteral("100,100,100,1000"));
        CHostStartup state(CHostStartup::Services{});
        state.Startup(nullptr, false);
        EXPECT_EQ(state.LinkColor(), CHostStartup::DefaultLinkColor);
        state.Shutdown();
    }
}

// ---- the neutral answers ----

TEST(HostServices, WhatOnlyTheApplicationKnowsGetsNeutralAnswers)
{
    CZTHostHolder host;
    CZTIFHolderFake &services = host.Services();
    EXPECT_EQ(static_cast<XIFHolder *>(services), &host);
    EXPECT_EQ(host.getRichText(), services.GetRichText());
    XBacking *backing = host.getBacking();
    EXPECT_EQ(backing->GetHostKind(), 2);
    EXPECT_EQ(backing->GetHostId(), ~std::uint64_t(0));
    QString path = QStringLiteral("kept");
    EXPECT_FALSE(backing->GetTemplatesPath(0, path));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(backing->GetTemplatesBkColor(), 0xFFFFFFu);
    EXPECT_FALSE(backing->IsAutoDeletePerson());
    backing->SetAutoCreatePerson(false);
    EXPECT_TRUE(backing->IsAutoCreatePerson());
    EXPECT_FALSE(backing->IsReaderAborted());
    long length = 0;
    int width = 10;
    int height = 10;
    EXPECT_EQ(backing->GetPreview(nullptr, length, width, height, nullptr), 0);
    XUserInfo *user = host.getUserInfo();
    QString name = QStringLiteral("kept");
    user->CurrentUser(name);
    EXPECT_TRUE(name.isEmpty());
    user->DefaultUserEmail(name);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(user->ShowStatusText(QStringLiteral("Ready")));
    EXPECT_EQ(host.getNotify()->GetActiveZTView(), nullptr);
    EXPECT_EQ(host.getApp(), nullptr);

    std::vector<std::pair<int, int>> pairs;
    backing->GetParamList(1, pairs);
    ASSERT_EQ(pairs.size(), 40u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(pairs[std::size_t(i)], std::make_pair(1204, i));
    EXPECT_EQ(pairs[12], std::make_pair(1156, -1));
    EXPECT_EQ(pairs[39], std::make_pair(1274, -1));
    std::vector<std::pair<int, int>> none;
    backing->GetParamList(2, none);
    EXPECT_TRUE(none.empty());
}

TEST(HostServices, MissingBoxLayoutsAreNotConverted)
{
    CZTHostHolder host;
    EXPECT_EQ(host.Services().ConvertLayouts(nullptr, nullptr, true),
              CZTIFHolderFake::blcNotConverted);
    EXPECT_EQ(host.Services().ConvertLayouts(nullptr, nullptr, false),
              CZTIFHolderFake::blcNotConverted);
    host.getBacking()->ConvertBoxLayout(nullptr, nullptr, true); // nothing to convert, no harm
}

TEST(HostServices, TheHostConvertsABoxLayoutIntoTheOtherGenerationAndBack)
{
    CZTHostHolder host;
    XPtr<CProject> project = CProject::MakeProject(&host);
    project->Attach();
    auto make = [&project](int classId) {
        XPtr<CDataUnknown> made;
        EXPECT_TRUE(CDataHolder::CreateByClass(project.Get(), classId,
                                               std::max(project->NextId(classId), 1), &made));
        return made;
    };
    XPtr<CBoxLayout> older(CBoxLayout::Of(make(ciBoxLayout5).Get()));
    XPtr<kvxl6::ILSBoxLayout> newer(CL6Root::Of(make(ciBoxLayout6).Get()));
    XPtr<CBoxLayout> back(CBoxLayout::Of(make(ciBoxLayout5).Get()));
    ASSERT_TRUE(older && newer && back);
    // The older layout is given its grid and margins as the format command gives them.
    XPropAuto<CLSBoxLayoutStyleProp> style(
        CLSBoxLayoutStyle::mRows | CLSBoxLayoutStyle::mColumns | CLSBoxLayoutStyle::mTopMargin |
        CLSBoxLayoutStyle::mLeftMargin | CLSBoxLayoutStyle::mRightMargin |
        CLSBoxLayoutStyle::mBottomMargin);
    style.m_rows = 2;
    style.m_columns = 3;
    style.m_margins = CDRect{0.05, 0.04, 0.03, 0.02};
    project->ExecuteCommand(XCommand::ForValue(static_cast<XObj *>(static_cast<kvxls::ILSInfo *>(older.Get())), &style));

    EXPECT_EQ(host.Services().ConvertLayouts(older.Get(), newer.Get(), true),
              CZTIFHolderFake::blcConverted);
    EXPECT_EQ(host.Services().ConvertLayouts(back.Get(), newer.Get(), false),
              CZTIFHolderFake::blcConverted);
    XPropAuto<CLSBoxLayoutStyleProp> shown(CLSBoxLayoutStyle::AllMembers);
    back->GetStyle(shown);
    EXPECT_EQ(shown.m_rows, 2);
    EXPECT_EQ(shown.m_columns, 3);
    EXPECT_DOUBLE_EQ(shown.m_margins.left, 0.05);
    EXPECT_DOUBLE_EQ(shown.m_margins.top, 0.04);
    EXPECT_DOUBLE_EQ(shown.m_margins.right, 0.03);
    EXPECT_DOUBLE_EQ(shown.m_margins.bottom, 0.02);
}

TEST(HostServices, NamesInTheirFormats)
{
    CZTHostHolder host;
    XLocaleInfo *locale = host.getLocaleInfo();
    struct Row
    {
        const char16_t *name;
        int format;
        const char16_t *shown;
    };
    const Row rows[] = {
        {u"john paul SMITH jr.", 1, u"John Paul Smith Jr."},
        {u"john paul SMITH jr.", 4, u"J. P. Smith Jr."},
        {u"  Ludwig\tvan Beethoven ", 17, u"Van Beethoven, Ludwig"},
        {u"John Paul Smith Jr.", 15, u"Smith, John Paul Jr."},
    };
    for (const Row &row : rows) {
        QString out;
        locale->FormatName(out, QString::fromUtf16(row.name), row.format);
        EXPECT_EQ(out, QString::fromUtf16(row.shown)) << row.format;
    }
}

// ---- texts, names and pictures ----

TEST(HostServices, FormattedTextsOfTheirKinds)
{
    CZTHostHolder host;
    struct Row
    {
        const char16_t *text;
        int kind;
        const char16_t *shown;
    };
    const Row rows[] = {
        {u"123", 2, u"00123"},
        {u"12345", 2, u"12345"},
        {u"123456789", 3, u"12345-6789"},
        {u"1234", 3, u"00000-1234"},
        {u"1234567890", 4, u"(123)456-7890"},
        {u"123 4567", 4, u"123-4567"},
        {u"1234", 4, u"1234"},
        {u"1234567890123456789012345", 4, u"#########################"},
        {u"555-1234", 4, u"555-1234"}, // a hyphen: unchanged
        {u"12a45", 4, u"12a45"},
        {u"12345678", 5, u"012-34-5678"},
        {u"12 3", 13, u"123"},
        {u"   ", 2, u"   "},
        {u"12345", 7, u"12345"},
    };
    for (const Row &row : rows) {
        QString out;
        host.getLocaleInfo()->FormatText(out, QString::fromUtf16(row.text), row.kind);
        EXPECT_EQ(out, QString::fromUtf16(row.shown))
            << QString::fromUtf16(row.text).toStdString() << " kind " << row.kind;
    }
    QString out;
    host.getLocaleInfo()->FormatText(out, QString(), 2);
    EXPECT_TRUE(out.isEmpty());
}

TEST(HostServices, NamesOutsideTheFormatsStayAsTheyAre)
{
    CZTHostHolder host;
    XLocaleInfo *locale = host.getLocaleInfo();
    QString out;
    for (int format : {0, 63, -1}) {
        locale->FormatName(out, QStringLiteral("  Anna\tMeier "), format);
        EXPECT_EQ(out, QStringLiteral("  Anna\tMeier ")) << format;
    }
    UserLocale german(DeDE);
    // Names are compared as the last-name-first format writes them.
    EXPECT_GT(locale->CompareNames(QStringLiteral("Anna Meier"), QStringLiteral("Bert Amsel")), 0);
    EXPECT_EQ(locale->CompareNames(QStringLiteral(" Anna  Meier"), QStringLiteral("Anna  Meier")),
              0);
    EXPECT_EQ(locale->CompareNames(QStringLiteral("anna meier"), QStringLiteral("Anna Meier")), 0);
    EXPECT_NE(locale->CompareNames(QStringLiteral("Anna McDonald"), QStringLiteral("Anna Mcdonald")),
              0);
}

TEST(HostServices, PictureReferences)
{
    CZTHostHolder host;
    const QString program = executableFolder();
    struct Row
    {
        const char16_t *reference;
        int kind;
        QString out;
    };
    const Row rows[] = {
        {u"\\pictures\\boss.png", 1, program + QStringLiteral("pictures/boss.png")},
        {u"/pictures/boss.png", 1, program + QStringLiteral("pictures/boss.png")},
        {u".\\boss.png", 1, program + QStringLiteral("boss.png")},
        {u"./boss.png", 1, program + QStringLiteral("boss.png")},
        {u"\\\\server\\boss.png", 1, QStringLiteral("\\\\server\\boss.png")},
        {u"//server/boss.png", 1, QStringLiteral("//server/boss.png")},
        {u"boss.png", 1, QStringLiteral("boss.png")},
        {u"a.b", 0, QString()},
        {u"", 0, QString()},
        {u"http://example.com/boss.png", 2, QStringLiteral("http://example.com/boss.png")},
        {u"file:///tmp/boss%20big.png", 1, QStringLiteral("/tmp/boss big.png")},
    };
    for (const Row &row : rows) {
        QString out = QStringLiteral("left over");
        EXPECT_EQ(host.getLocaleInfo()->ParsePicture(QString::fromUtf16(row.reference), out),
                  row.kind)
            << QString::fromUtf16(row.reference).toStdString();
        EXPECT_EQ(out, row.out) << QString::fromUtf16(row.reference).toStdString();
    }
    QString joined;
    EXPECT_FALSE(host.Services().GetRelPathToZTFolder(QString(), joined));
    EXPECT_TRUE(host.Services().GetRelPathToZTFolder(QStringLiteral("data\\x.txt"), joined));
    EXPECT_EQ(joined, program + QStringLiteral("data/x.txt"));
}

// ---- dates ----

TEST(HostServices, DatesByWindowsPictures)
{
    UserLocale english(EnUS);
    CZTHostHolder host;
    XLocaleInfo *locale = host.getLocaleInfo();
    struct Row
    {
        double date;
        const char16_t *picture;
        const char16_t *shown;
    };
    const Row rows[] = {
        {oleDate(2024, 3, 5), u"dd.MM.yyyy", u"05.03.2024"},
        {oleDate(2024, 3, 5), u"d/M/yy", u"5/3/24"},
        {oleDate(1920, 1, 2), u"d/M/yy", u"2/1/1920"},
        {oleDate(1950, 1, 2), u"d/M/yy", u"2/1/50"},
        {oleDate(2030, 1, 2), u"d/M/yy", u"2/1/2030"},
        {oleDate(2024, 3, 5), u"MMMM d, yyyy", u"March 5, 2024"},
        {oleDate(2024, 3, 5), u"MMM-dd", u"Mar-05"},
        {oleDate(2024, 3, 5, 13, 45), u"dd.MM.yyyy\nHH:mm", u"05.03.2024 13:45"},
        {oleDate(2024, 3, 5, 13, 5), u"\nh:mm", u"1:05"},
        // The locale's short date, M/d/yy, under the year window.
        {oleDate(2024, 3, 5), u"", u"3/5/24"},
        {oleDate(2024, 3, 5), u"%x", u"3/5/24"},
        {oleDate(1925, 3, 5), u"", u"3/5/1925"},
    };
    for (const Row &row : rows) {
        QString out;
        locale->FormatDate(out, row.date, QString::fromUtf16(row.picture), false);
        EXPECT_EQ(out, QString::fromUtf16(row.shown))
            << QString::fromUtf16(row.picture).toStdString();
    }
    QString out = QStringLiteral("left over");
    locale->FormatDate(out, 1e300, QStringLiteral("dd.MM.yyyy"), false);
    EXPECT_TRUE(out.isEmpty());

    // The user's two-digit year window.
    UserValue window(QStringLiteral("Control Panel\\International\\Calendars\\TwoDigitYearMax"),
                     QStringLiteral("1"), QStringLiteral("2049"));
    locale->FormatDate(out, oleDate(1940, 1, 2), QStringLiteral("d/M/yy"), false);
    EXPECT_EQ(out, QStringLiteral("2/1/1940"));
    locale->FormatDate(out, oleDate(2040, 1, 2), QStringLiteral("d/M/yy"), false);
    EXPECT_EQ(out, QStringLiteral("2/1/40"));

    // A batch of dates reads the window once: a change meanwhile holds from its end on.
    {
        const CHostDates::YearWindowBatch batch;
        const CHostDates::YearWindowBatch inner;
        UserValue narrower(QStringLiteral("Control Panel\\International\\Calendars\\TwoDigitYearMax"),
                           QStringLiteral("1"), QStringLiteral("2039"));
        locale->FormatDate(out, oleDate(2040, 1, 2), QStringLiteral("d/M/yy"), false);
        EXPECT_EQ(out, QStringLiteral("2/1/40"));
    }
    {
        UserValue narrower(QStringLiteral("Control Panel\\International\\Calendars\\TwoDigitYearMax"),
                           QStringLiteral("1"), QStringLiteral("2039"));
        locale->FormatDate(out, oleDate(2040, 1, 2), QStringLiteral("d/M/yy"), false);
        EXPECT_EQ(out, QStringLiteral("2/1/2040"));
    }
}

TEST(HostServices, ShortDatesOfTheUsersLocale)
{
    CZTHostHolder host;
    for (LCID lcid : {EnUS, DeDE, FrFR}) {
        UserLocale user(lcid);
        QString shown;
        host.getLocaleInfo()->FormatDate(shown, oleDate(2024, 3, 5), QString(), false);
        QString byPicture;
        host.getLocaleInfo()->FormatDate(byPicture, oleDate(2024, 3, 5),
                                         localeInfo(lcid, LOCALE_SSHORTDATE), false);
        EXPECT_FALSE(shown.isEmpty()) << lcid;
        EXPECT_EQ(shown, byPicture) << lcid;
    }
}

TEST(HostServices, TypedDatesAndTheLoneHourWithAMorningMark)
{
    CZTHostHolder host;
    XLocaleInfo *locale = host.getLocaleInfo();
    UserLocale english(EnUS);
    double date = -1;
    EXPECT_TRUE(locale->ParseDate(QStringLiteral("3.5.2024"), date));
    EXPECT_EQ(date, oleDate(2024, 3, 5));
    EXPECT_TRUE(locale->ParseDate(QStringLiteral("3/5/2024 18:30"), date));
    EXPECT_EQ(date, oleDate(2024, 3, 5)); // the time of day goes
    EXPECT_FALSE(locale->ParseDate(QStringLiteral("no date"), date));
    // What reads as the zero date: a time alone is the time of 30 December 1899.
    date = -1;
    EXPECT_TRUE(locale->ParseDate(QStringLiteral("9:00 a"), date));
    EXPECT_EQ(date, 0.0);
    EXPECT_TRUE(locale->ParseDate(QStringLiteral("12/30/1899"), date));
    EXPECT_EQ(date, 0.0);
    // A lone hour with a final morning mark is no date, though a reader may take it for one.
    struct Row
    {
        const char *text;
        bool refused;
    };
    for (const Row &row : {Row{"9 a", true}, Row{"09 A", true}, Row{" 9 a ", true},
                           Row{"9a", true}, Row{"9 am", false}, Row{"9:00 a", false},
                           Row{"123 a", false}, Row{"a", false}, Row{"12/30/1899", false},
                           Row{"", false}})
        EXPECT_EQ(CHostDates::RefusesZeroDate(QString::fromLatin1(row.text)), row.refused)
            << row.text;
}

TEST(HostServices, TheCurrentDateToTheSecond)
{
    CZTHostHolder host;
    const double before = oleDateNow();
    const double now = host.getLocaleInfo()->CurrentDate();
    EXPECT_NEAR(now, before, 2.0 / 86400);
    const double seconds = now * 86400;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
}

} // namespace kvx::test::HostServicesTest
