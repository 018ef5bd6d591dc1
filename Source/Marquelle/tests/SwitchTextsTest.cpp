// The switches of a chart document ("true" or "false" as written) in any other text, such as
// "TRUE", "1" or "0": the document still opens through the engine, and each switch reads as
// its section reads it. Most take exactly "true" as set and any other text as clear; the
// automatic sizes of a box and the centring of a printed sheet take any text but "false" as
// set. A document so written reads as the same document with the written word its reader
// takes the text for, and not as the one with the other word.
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/BytesSource.h"
#include "Marquelle/Module/ZtmlFactories.h"
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace SwitchTextsTest {

using namespace ZTML::test;

/// The engine's registry knows the chart document as the program's start makes it know it.
void registerSwitchTextsFormat()
{
    static const bool registered = [] {
        XAddSerializer(&ZTML::MakeSerializerModule);
        return true;
    }();
    (void)registered;
}

/// `bytes` with every value of the attribute `name` made `value`.
QByteArray withSwitch(const QByteArray &bytes, const char *name, const char *value)
{
    const QRegularExpression attribute(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(name)));
    QString text = QString::fromLatin1(bytes);
    text.replace(attribute,
                 QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), QLatin1String(value)));
    return text.toLatin1();
}

/// The document the project opened from `bytes` through the engine writes; the engine's result
/// in `result`.
QByteArray reopened(const QByteArray &bytes, int &result)
{
    kvx::test::BytesSource source(bytes);
    kvx::XProject *out = nullptr;
    result = XOpenProject(&out, nullptr, &source, -1, nullptr);
    auto *project = out ? dynamic_cast<kvx::CProject *>(out->AsDataUnknown()) : nullptr;
    if (!project)
        return {};
    const QByteArray written = WrittenDocument(*project);
    project->ClearHistory(true, true);
    project->Release();
    return written;
}

TEST(SwitchTexts, AnyTextOpensAndReadsAsItsSectionTakesIt)
{
    registerSwitchTextsFormat();
    Organisation org(40, COrgGenerator::EShape::Organisation);
    ASSERT_TRUE(org.built);
    const QByteArray bytes = WrittenDocument(*org.project);
    ASSERT_FALSE(bytes.isEmpty());
    struct Row
    {
        const char *name;
        const char *text;
        const char *readAs;
        const char *notAs;
    };
    const Row rows[] = {
        // Exactly "true" is set.
        {"wordWrap", "TRUE", "false", "true"},
        {"wordWrap", "1", "false", "true"},
        {"blank", "TRUE", "false", "true"},
        {"blank", "1", "false", "true"},
        // Any text but "false" is set.
        {"autoWidth", "0", "true", "false"},
        {"autoHeight", "FALSE", "true", "false"},
        {"centerVertically", "0", "true", "false"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.name << "=\"" << row.text << "\"");
        ASSERT_TRUE(bytes.contains(QByteArray(" ") + row.name + "=\""));
        int result = -1;
        const QByteArray loose = reopened(withSwitch(bytes, row.name, row.text), result);
        ASSERT_EQ(result, 0);
        const QByteArray same = reopened(withSwitch(bytes, row.name, row.readAs), result);
        ASSERT_EQ(result, 0);
        const QByteArray other = reopened(withSwitch(bytes, row.name, row.notAs), result);
        ASSERT_EQ(result, 0);
        EXPECT_TRUE(loose == same);
        EXPECT_FALSE(loose == other);
    }
}

} // namespace SwitchTextsTest
