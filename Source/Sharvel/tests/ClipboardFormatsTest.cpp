// The document clipboard formats: every format name becomes its MIME type of ours through the
// one naming function, the document base registers its five formats once per process however
// many documents are made, and the application's own date format follows the same naming.

#include "DocTestSupport.h"
#include "Panovex/Services/ClipboardFormats.h"
#include "Sharvel/Clipboard/ClipboardFormats.h"

#include <gtest/gtest.h>

namespace kvx::test::ClipboardFormatsTest {

TEST(ClipboardFormats, AFormatNameBecomesItsMimeType)
{
    const struct
    {
        const char *name;
        const char *mime;
    } cases[] = {
        {"CF_Zentrel5.Person", "application/x-zentrel5-person"},
        {"CF_Zentrel5.chart", "application/x-zentrel5-chart"},
        {"cf_Zentrel5.Setup", "application/x-zentrel5-setup"},
        {"Zentrel5 Tree/Node", "application/x-zentrel5-tree-node"},
        {"CF_A+b_c", "application/x-a+b-c"},
        {"CF_", "application/x-"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClipboardMimeType(QString::fromLatin1(c.name)), QString::fromLatin1(c.mime));
    }
    EXPECT_EQ(ClipboardMimeType(QStringLiteral("CF_Zentrel5.DateTime")),
              QString::fromLatin1(kDateTimeMimeName));
}

TEST(ClipboardFormats, TheDocumentFormatsAreRegisteredOncePerProcess)
{
    CDocTestApp app;
    {
        CTestChartDocument first(app);
        CTestChartDocument second(app);
    }
    CTestChartDocument third(app);
    const struct
    {
        const QString *member;
        const char *name;
    } formats[] = {
        {&CZentrelDocBase::m_cfPersons, "CF_Zentrel5.Person"},
        {&CZentrelDocBase::m_cfChart, "CF_Zentrel5.chart"},
        {&CZentrelDocBase::m_cfSel, "CF_Zentrel5.Selection"},
        {&CZentrelDocBase::m_cfContent, "CF_Zentrel5.Content"},
        {&CZentrelDocBase::m_cfSetup, "CF_Zentrel5.Setup"},
    };
    QStringList seen;
    for (const auto &format : formats) {
        SCOPED_TRACE(format.name);
        const QString name = QString::fromLatin1(format.name);
        EXPECT_EQ(*format.member, ClipboardMimeType(name));
        EXPECT_EQ(ClipboardFormatRegistrations(name), 1);
        EXPECT_FALSE(seen.contains(*format.member));
        seen << *format.member;
    }
}

} // namespace kvx::test::ClipboardFormatsTest
