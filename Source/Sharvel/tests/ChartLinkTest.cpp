// Chart links followed from documents in a temporary folder: a bare name beside the document,
// a full path, "\" between folders, the prefix in any case, an empty query, a query navigated
// in the current document or in the one the link opened; the open document named through a
// symbolic link or a relative path opens nothing, and a link opens at most one document even
// when the opened document keeps its path in another form than the link names it.

#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Model/DoingScope.h"
#include "LinkTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace kvx::test::ChartLinkTest {

class ChartLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
        SaveChart("Main.ztx", "Sales");
        SaveChart("Other.ztx", "Staff");
        ASSERT_TRUE(QFile::link(Name("Other.ztx"), Name("Alias.ztx")));
        ASSERT_TRUE(QFile::link(Name("Main.ztx"), Name("MainAlias.ztx")));
        ASSERT_TRUE(main.OnOpenDocument(Name("Main.ztx").toStdWString().c_str()));
        main.SetPathName(Name("Main.ztx"));
    }
    QString Name(const char *name) const
    {
        return QDir(folder).filePath(QString::fromLatin1(name));
    }
    /// A chart file at `name` of a generated organisation whose first chart is `chart`.
    void SaveChart(const char *name, const char *chart)
    {
        CTestChartDocument writer(documentApp);
        ASSERT_TRUE(writer.Generate(12));
        auto *first = dynamic_cast<CChart *>(writer.Generator()->Charts().front());
        ASSERT_NE(first, nullptr);
        {
            CDoingScope step(writer.Project());
            XVariant value;
            value.SetText(QString::fromLatin1(chart));
            first->SetValue(value);
        }
        ASSERT_TRUE(writer.OnSaveDocument(Name(name).toStdWString().c_str()));
    }

    CLinkTestApp app;
    CDocTestApp documentApp;
    QString folder = zt::test::makeTempFolder(QStringLiteral("chartlink"));
    CTestChartDocument main{documentApp};
};

TEST_F(ChartLink, EachLinkOpensWhatItNamesAndNavigatesItsQuery)
{
    struct SCase
    {
        const char *link; ///< "%1" stands for the folder
        bool answer;
        const char *opened; ///< the file asked to be opened; none: nothing was opened
        bool navigated;
    };
    const SCase cases[] = {
        {"zentrel:Other.ztx", true, "Other.ztx", false},
        {"  ZENTREL:Other.ztx  ", true, "Other.ztx", false},
        {"Zentrel:%1/Other.ztx", true, "Other.ztx", false},
        {"Zentrel:sub\\..\\Other.ztx", true, "sub/../Other.ztx", false},
        {"Zentrel:Other.ztx?chart=Staff", true, "Other.ztx", true},
        {"Zentrel:Other.ztx?chart=Sales", false, "Other.ztx", false},
        {"Zentrel:?chart=Sales", true, nullptr, true},
        {"Zentrel:?chart=Staff", false, nullptr, false},
        {"Zentrel:?", false, nullptr, false},
        {"Zentrel:", true, nullptr, false},
        {"Zentrel:Main.ztx", true, nullptr, false},
        {"Zentrel:%1/Main.ztx?chart=Sales", true, nullptr, true},
        {"Zentrel:%1/Main.ztx?", false, nullptr, false},
        {"Zentrel:%1/Other.ztx?", false, "Other.ztx", false},
        // The open document through a symbolic link or a relative path.
        {"Zentrel:MainAlias.ztx", true, nullptr, false},
        {"Zentrel:sub/../Main.ztx", true, nullptr, false},
        {"Zentrel:.\\Main.ztx?chart=Sales", true, nullptr, true},
        {"Zentrel:%1/sub/../MainAlias.ztx", true, nullptr, false},
        // Names compare exactly.
        {"Zentrel:main.ztx", false, "main.ztx", false},
        {"Zentrel:Missing.ztx", false, "Missing.ztx", false},
        {"Zentrel Other.ztx", false, nullptr, false},
        {"http://Other.ztx", false, nullptr, false},
        {"Zentre:Other.ztx", false, nullptr, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.link);
        app.opened.clear();
        app.documents.clear();
        CRecordingNavigator navigator;
        const QString link = QString::fromLatin1(c.link).replace(QLatin1String("%1"), folder);
        EXPECT_EQ(main.OpenLinkToObject(link, &navigator), c.answer);
        if (c.opened) {
            ASSERT_EQ(app.opened.size(), 1u);
            EXPECT_EQ(app.opened[0], Name(c.opened));
        } else {
            EXPECT_TRUE(app.opened.empty());
        }
        EXPECT_EQ(!navigator.positions.empty(), c.navigated);
        if (c.navigated && c.opened) {
            ASSERT_EQ(app.documents.size(), 1u);
            EXPECT_EQ(navigator.documentsTold, 1);
        }
    }
}

TEST_F(ChartLink, WithoutANavigatorNothingIsOpened)
{
    EXPECT_FALSE(main.OpenLinkToObject(QStringLiteral("Zentrel:Other.ztx"), nullptr));
    EXPECT_FALSE(main.OpenLinkToObject(QStringLiteral("Zentrel:?chart=Sales"), nullptr));
    EXPECT_TRUE(app.opened.empty());
}

TEST_F(ChartLink, ALinkOpensOneDocumentWhateverFormOfItsPathTheDocumentKeeps)
{
    // The opened document keeps the canonical path while the link names the file through a
    // symbolic link, in a relative form and with the other separator.
    app.keepCanonical = true;
    for (const char *link :
         {"Zentrel:Alias.ztx?chart=Staff", "Zentrel:sub/../Alias.ztx?chart=Staff",
          "Zentrel:.\\Alias.ztx?chart=Staff"}) {
        SCOPED_TRACE(link);
        app.opened.clear();
        app.documents.clear();
        CRecordingNavigator navigator;
        EXPECT_TRUE(main.OpenLinkToObject(QString::fromLatin1(link), &navigator));
        EXPECT_EQ(app.opened.size(), 1u);
        EXPECT_EQ(navigator.positions.size(), 1u);
    }
}

} // namespace kvx::test::ChartLinkTest
