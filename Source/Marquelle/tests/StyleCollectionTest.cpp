// The writer's style lists: one record per distinct style, numbered from 1 per kind in order of
// first use, merged by the kind's equality, every list written even when empty, and the index
// beside each list answering exactly what a scan of the list answers.
#include "TextLookSupport.h"
#include "ZtmlTestSupport.h"

#include "Marquelle/Writer/BodyWriter.h"
#include "Platform/Xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <cmath>
#include <limits>
#include <set>

namespace StyleCollectionTest {

using namespace ZTML::test;
using ZT4::CBodyWriter;

QByteArray WrittenBytes(CBodyWriter &writer)
{
    if (!writer.Run())
        return QByteArray();
    return writer.TakeDocument()->save("windows-1252");
}

TEST(StyleCollection, OneSettingUsedEverywhereIsOneRecordNumberedOne)
{
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    CBodyWriter writer(project.Get());
    const kvx::CShadowStyle shadow = Shadow(kvx::ssDrop, 0.05, 0.05, 0, 0x808080, 0xFFFFFF);
    std::set<QString> references;
    for (int box = 0; box < 50; ++box)
        references.insert(writer.CollectShadowInfo(shadow).Identifier());
    EXPECT_EQ(references, std::set<QString>{QStringLiteral("ShadowInfo_1")});
    EXPECT_EQ(writer.Shadows().Size(), 1u);
    EXPECT_EQ(writer.Shadows().Records().front().Number(), 1);
}

TEST(StyleCollection, MergesByEachKindsEquality)
{
    struct Row
    {
        const char *why;
        kvx::CTextStyle first;
        kvx::CTextStyle second;
        kvx::CShadowStyle firstShadow;
        kvx::CShadowStyle secondShadow;
        size_t fonts, shadows, texts;
    };
    const kvx::CShadowStyle none = Shadow(kvx::ssNone);
    const Row rows[] = {
        {"face names differing in letter case are two fonts", TextLook("Arial", -10),
         TextLook("arial", -10), none, none, 2, 1, 2},
        {"a weight of 599 is not bold, 600 is", TextLook("Arial", -10, 599),
         TextLook("Arial", -10, 600), none, none, 1, 1, 2},
        {"the sign of the height does not count", TextLook("Arial", -13),
         TextLook("Arial", 13), none, none, 1, 1, 1},
        {"bold by 600 and by 700 is one look", TextLook("Arial", -10, 600),
         TextLook("Arial", -10, 700), none, none, 1, 1, 1},
        {"offsets nearer than the tolerance merge", TextLook("Arial", -10),
         TextLook("Arial", -10), Shadow(kvx::ssDrop, 0.05, 0.03),
         Shadow(kvx::ssDrop, 0.05 + 1.0e-10, 0.03 - 4.0e-10), 1, 1, 1},
        {"offsets 0.01 apart do not", TextLook("Arial", -10), TextLook("Arial", -10),
         Shadow(kvx::ssDrop, 0.05, 0.03), Shadow(kvx::ssDrop, 0.06, 0.03), 1, 2, 2},
        {"no shadow is no shadow whatever else it holds", TextLook("Arial", -10),
         TextLook("Arial", -10), Shadow(kvx::ssNone, 0.5, 0.5, 2, 0xFF),
         Shadow(kvx::ssNone), 1, 1, 1},
        {"same own values, other font: two texts", TextLook("Arial", -10),
         TextLook("Tahoma", -10), none, none, 2, 1, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
        CBodyWriter writer(project.Get());
        const QString first = writer.CollectTextInfo(row.first, row.firstShadow, false).Identifier();
        const QString second =
            writer.CollectTextInfo(row.second, row.secondShadow, false).Identifier();
        EXPECT_EQ(writer.Fonts().Size(), row.fonts);
        EXPECT_EQ(writer.Shadows().Size(), row.shadows);
        EXPECT_EQ(writer.Texts().Size(), row.texts);
        EXPECT_EQ(first, QStringLiteral("TextInfo_1"));
        EXPECT_EQ(second, row.texts == 1 ? QStringLiteral("TextInfo_1")
                                         : QStringLiteral("TextInfo_2"));
    }
}

TEST(StyleCollection, ShowLabelMakesALookOfItsOwn)
{
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    CBodyWriter writer(project.Get());
    const kvx::CShadowStyle none = Shadow(kvx::ssNone);
    writer.CollectTextInfo(TextLook("Arial", -10), none, false);
    writer.CollectTextInfo(TextLook("Arial", -10), none, true);
    ASSERT_EQ(writer.Texts().Size(), 2u);
    const QByteArray bytes = WrittenBytes(writer);
    EXPECT_EQ(bytes.count("showLabel=\"true\""), 1);
    EXPECT_TRUE(PassesXmllint(bytes));
}

TEST(StyleCollection, KindsNumberOnTheirOwnAndEveryListIsWritten)
{
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    CBodyWriter writer(project.Get());
    writer.CollectTextInfo(TextLook("Arial", -10), Shadow(kvx::ssNone), false);
    const QByteArray bytes = WrittenBytes(writer);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.contains("<ztml:textInfo id=\"TextInfo_1\""));
    EXPECT_TRUE(bytes.contains("<ztml:fontInfo id=\"FontInfo_1\""));
    EXPECT_TRUE(bytes.contains("<ztml:shadowInfo id=\"ShadowInfo_1\""));
    // A list that received nothing is there, holding one line feed.
    for (const char *list : {"files", "backgrounds", "photos", "arrows", "lines", "boxes",
                             "spaces", "branches", "prints", "charts", "amounts"})
        EXPECT_TRUE(bytes.contains(QByteArray("<ztml:") + list + ">\n</ztml:" + list + ">"))
            << list;
    // Each record on its own line indented by two spaces; a font's character set on a line of
    // its own, four spaces in; the list's end tag on a new line.
    EXPECT_TRUE(bytes.contains("<ztml:fonts>\n  <ztml:fontInfo id=\"FontInfo_1\" faceName=\"Arial\">"
                               "\n    <ztml:winCharset>ansi</ztml:winCharset></ztml:fontInfo>\n"
                               "</ztml:fonts>"))
        << bytes.constData();
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
}

TEST(StyleCollection, TheIndexAnswersWhatTheScanAnswers)
{
    // Many generated looks, each looked up by index and by scan before it is collected.
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    CBodyWriter writer(project.Get());
    const std::vector<Look> looks = GeneratedLooks(4000);
    size_t compared = 0;
    for (const Look &look : looks) {
        const ZT4_WRITE::ChCopFontInfo font(look.text);
        ASSERT_EQ(writer.Fonts().Find(font), writer.Fonts().FindByScan(font));
        const ZT4_WRITE::ChCopShadowInfo shadow(look.shadow);
        ASSERT_EQ(writer.Shadows().Find(shadow), writer.Shadows().FindByScan(shadow));
        const auto &stored = writer.CollectTextInfo(look.text, look.shadow, look.showLabel);
        compared += 2;
        // The record collected is the first equal one of its list.
        const ZT4_WRITE::ChCopTextInfo again(look.text,
                                             writer.Fonts().LookupOrAdd(font).Identifier(),
                                             writer.Shadows().LookupOrAdd(shadow).Identifier(),
                                             font.CharSet(), look.showLabel);
        ASSERT_EQ(writer.Texts().Find(again), writer.Texts().FindByScan(again));
        ASSERT_EQ(&writer.Texts().Records()[writer.Texts().Find(again)], &stored);
    }
    EXPECT_EQ(compared, 2 * looks.size());
    // One record per distinct look: no two stored records are equal.
    for (size_t i = 0; i < writer.Shadows().Size(); ++i)
        for (size_t j = i + 1; j < writer.Shadows().Size(); ++j)
            ASSERT_FALSE(writer.Shadows().Records()[i].IsEqual(writer.Shadows().Records()[j]));
    EXPECT_GT(writer.Shadows().Size(), 10u);
    EXPECT_LT(writer.Shadows().Size(), looks.size() / 2);
    EXPECT_GT(writer.Texts().Size(), 100u);
}

TEST(StyleCollection, TheIndexHoldsAtTheEdges)
{
    // Offsets at the tolerance, on both sides of a cell's edge, huge and not finite: the
    // index and the scan agree for every pair of candidates.
    const double tolerance = 1.1920928955078125e-07 / 144.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<double> offsets = {0.0,
                                         -0.0,
                                         tolerance,
                                         tolerance * 0.999999,
                                         tolerance * 1.000001,
                                         2.0 * tolerance,
                                         3.0 * tolerance,
                                         -tolerance,
                                         0.1,
                                         0.1 + tolerance,
                                         0.1 + 1.5 * tolerance,
                                         0.1 - tolerance,
                                         1073741823.0,
                                         1073741824.0,
                                         1e300,
                                         -1e300,
                                         infinity,
                                         nan};
    ZT4_WRITE::CRecordList<ZT4_WRITE::ChCopShadowInfo> list;
    for (double x : offsets) {
        for (double y : offsets) {
            const ZT4_WRITE::ChCopShadowInfo candidate(Shadow(kvx::ssDrop, x, y));
            ASSERT_EQ(list.Find(candidate), list.FindByScan(candidate)) << x << " " << y;
            list.LookupOrAdd(candidate);
        }
    }
    for (double x : offsets) {
        for (double y : offsets) {
            const ZT4_WRITE::ChCopShadowInfo candidate(Shadow(kvx::ssDrop, x, y));
            ASSERT_EQ(list.Find(candidate), list.FindByScan(candidate)) << x << " " << y;
        }
    }
    // A not-finite offset equals nothing, so each of those is a record of its own.
    const ZT4_WRITE::ChCopShadowInfo notANumber(Shadow(kvx::ssDrop, nan, 0.0));
    EXPECT_EQ(list.FindByScan(notANumber), list.notFound);
    EXPECT_EQ(list.Find(notANumber), list.notFound);
}

} // namespace StyleCollectionTest
