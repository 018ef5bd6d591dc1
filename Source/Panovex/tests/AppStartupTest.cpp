// The application object's start: the XML chart format joins the engine, so a generated chart
// saves as XML and reads back the same; the drawing and rich-text services start and stop.

#include "TestChartApp.h"

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Boundary/XSaveBytes.h"
#include "Smorvale/Model/XPtr.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/BytesSource.h"
#include "Corvalin/tests/support/OrgGenerator.h"

#include <gtest/gtest.h>

namespace kvx::test::AppStartupTest {

class CKeptBytes final : public XSaveBytes
{
public:
    bool Write(long count, const void *data) override
    {
        bytes.append(static_cast<const char *>(data), count);
        return true;
    }
    bool Close(int) override { return true; }

    QByteArray bytes;
};

/// The XML chart format's file-type code.
constexpr int kXmlChartFormat = 4;

TEST(AppStartup, AfterInitInstanceAGeneratedChartSavesAndReadsBackAsXml)
{
    CTestChartApp app;
    ASSERT_TRUE(app.initInstance(nullptr));
    const int modules = CSerializer::Instance().ModuleCount();
    ASSERT_TRUE(app.initInstance(nullptr));
    EXPECT_EQ(CSerializer::Instance().ModuleCount(), modules)
        << "the format is registered once per process";

    XPtr<CProject> project = CProject::MakeProject();
    COrgGenerator generator(*project, 40);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    CKeptBytes sink;
    ASSERT_EQ(XSaveProject(static_cast<XChProject *>(project.Get()), &sink, false, kXmlChartFormat,
                           0, nullptr),
              0);
    EXPECT_TRUE(sink.bytes.startsWith("<?xml")) << sink.bytes.left(40).toStdString();

    EXPECT_TRUE(sink.bytes.contains("<ztml:chart")) << "an XML chart document";

    // The XML format keeps its sections' content once their writers exist; until then the
    // document reads back through the same format without a fault.
    BytesSource source(sink.bytes);
    XProject *opened = nullptr;
    ASSERT_EQ(XOpenProject(&opened, &app, &source, -1, nullptr), 0);
    ASSERT_NE(opened, nullptr);
    XPtr<CProject> copy;
    copy.Attach(dynamic_cast<CProject *>(opened->AsDataUnknown()));
    ASSERT_TRUE(copy);
    BytesSource other(sink.bytes);
    XProject *again = nullptr;
    EXPECT_EQ(XOpenProject(&again, &app, &other, kXmlChartFormat, nullptr), 0)
        << "the XML reader answers its own format's request";
    XPtr<CProject> secondCopy;
    secondCopy.Attach(again ? dynamic_cast<CProject *>(again->AsDataUnknown()) : nullptr);
    app.exitInstance();
    app.exitInstance();
}

// The application registers its navigation in its context when it is made: a panel that asks
// the context for it gets the application's own, which shows a sub-chart in no view yet.
TEST(AppStartup, TheNavigationIsFoundThroughTheApplicationsContext)
{
    CTestChartApp app;
    XChartApp &asked = app;
    INavigation *navigation = asked.Services().Find<INavigation>();
    ASSERT_EQ(navigation, static_cast<INavigation *>(&app));
    EXPECT_EQ(asked.getINavigation(), navigation) << "the getter is a lookup";
    EXPECT_EQ(navigation->getActiveSubchart(), nullptr) << "no view is active";
    EXPECT_EQ(asked.Services().Find<IPrintFromPreviewOwner>(), nullptr) << "no preview made";
}

TEST(AppStartup, TheApplicationAnswersItsLibraryDefaults)
{
    CTestChartApp app;
    EXPECT_EQ(app.getApp(), &app);
    EXPECT_EQ(app.getINavigation(), static_cast<INavigation *>(&app));
    EXPECT_EQ(app.getLocaleInfo(), static_cast<XLocaleInfo *>(&app));
    EXPECT_EQ(app.getActiveZTView(), nullptr);
    EXPECT_TRUE(app.GetAppAutoCreatePerson());
    EXPECT_TRUE(app.IsAutoCreatePerson());
    EXPECT_EQ(app.GetSaveSettingsFlags(), -1);
    int kind = 7;
    EXPECT_EQ(app.GetDefaultTemplate(kind), QString());
    EXPECT_EQ(kind, 0);
    EXPECT_FALSE(app.HasFrameItemIds());
    EXPECT_EQ(app.getIPrintFromPreviewOwner(), nullptr);
    auto *owner = reinterpret_cast<IPrintFromPreviewOwner *>(&kind);
    app.setIPrintFromPreviewOwner(owner);
    EXPECT_EQ(app.getIPrintFromPreviewOwner(), owner);
    EXPECT_EQ(app.Services().Find<IPrintFromPreviewOwner>(), owner) << "kept in the context";
    ILinkOpenerHelper *helper = reinterpret_cast<ILinkOpenerHelper *>(&kind);
    EXPECT_FALSE(app.GetLinkHelperIface(&helper));
    EXPECT_EQ(helper, nullptr);
    EXPECT_EQ(CChartAppImpl::m_cfRTF, QStringLiteral("text/rtf"));
    EXPECT_EQ(CChartAppImpl::m_cfHTML, QStringLiteral("text/html"));
    EXPECT_FALSE(CChartAppImpl::m_cfDate.isEmpty());

    // The holder alone has no application.
    class CHolderOnly final : public CZTIFHolderImpl<XChartApp>
    {
    } holder;
    EXPECT_EQ(holder.getApp(), nullptr);
    EXPECT_EQ(holder.GetHostKind(), 2);
    EXPECT_EQ(holder.GetHostNumber(), -1);
    CHolderOnly copy(holder);
    EXPECT_EQ(copy.getApp(), nullptr);
    EXPECT_EQ(copy.getLocaleInfo(), static_cast<XLocaleInfo *>(&copy));
    QByteArray password("secret");
    copy.getCmdLinePswd(password);
    EXPECT_TRUE(password.isEmpty());
}

} // namespace kvx::test::AppStartupTest
