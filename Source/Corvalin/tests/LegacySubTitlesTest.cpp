// The subtitles group of older chart files read into a sub-chart: selectors, texts, whole-text
// looks applied at the text-format subgroup's end, font runs and formatting runs handed to the
// host's rich-text builder, and a host without one failing the read.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::LegacySubTitlesTest {

using namespace chart_file;

QByteArray word(int value)
{
    return marker(std::uint16_t(value));
}

QByteArray attribute(int id, std::int32_t value, int run = 0)
{
    const auto v = std::uint32_t(value);
    return record(0x61, word(id) + word(int(v & 0xFFFF)) + word(int(v >> 16)) + word(run));
}

QByteArray fonts()
{
    return marker(0x400B) + record(0x25, word(2) + "Arial") + record(0x9C, word(2) + word(161)) +
           record(0x25, word(3) + QByteArray("Courier\0", 8)) + marker(0x600B);
}

QByteArray titles(const QByteArray &inside)
{
    return stream(documentRecords(fonts() + marker(0x4009) + inside + marker(0x6009)));
}

QByteArray selector(int code)
{
    return record(0x26, word(code));
}

class LegacySubTitles : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (project)
            project->ClearHistory(true, true);
    }
    int read(const QByteArray &bytes)
    {
        project = emptyProject(host);
        host.richText.given.clear();
        host.richText.formats.clear();
        return readInto(host, *project, bytes);
    }
    /// Subtitle `type`'s text as the chart's design holds it.
    QString text(int type)
    {
        project->Creation().SetDocumentMode(2);
        auto *own = dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
        XPtr<CSubTitle> title;
        XVariant value;
        if (own && own->GetSubTitle(type, &title) && title)
            title->GetValue(value);
        project->Creation().SetDocumentMode(0);
        return value.GetText();
    }

    Host host;
    XPtr<CProject> project;
};

TEST_F(LegacySubTitles, FontRunsAndFormattingRunsReachTheBuilder)
{
    const QByteArray inside = selector(0) + record(0x60, "Hello World") +
                              attribute(2, 2, 6) + attribute(9, 20, 6) + attribute(3, 0xFF, 3) +
                              attribute(2, 77, 8) + // a font the table lacks: no run
                              attribute(2, 3, 11);  // at the text's end: dropped
    ASSERT_EQ(read(titles(inside)), prOk);
    ASSERT_EQ(host.richText.given.size(), 1u);
    EXPECT_EQ(host.richText.given[0].text, QStringLiteral("Hello World"));
    const auto &formats = host.richText.formats;
    ASSERT_EQ(formats.size(), 4u);
    EXPECT_EQ(formats[0].position, 0);
    EXPECT_EQ(formats[0].members, 0x41);
    EXPECT_EQ(formats[0].face, host.richText.given[0].face) << "the subtitle's own font first";
    EXPECT_EQ(formats[1].position, 6);
    EXPECT_EQ(formats[1].face, QStringLiteral("Arial"));
    EXPECT_EQ(formats[1].charSet, 161);
    EXPECT_EQ(formats[2].position, 6);
    EXPECT_EQ(formats[2].members, CTextStyle::mHeight);
    EXPECT_EQ(formats[2].height, -20);
    EXPECT_EQ(formats[3].position, 3);
    EXPECT_EQ(formats[3].members, CTextStyle::mColor);
    EXPECT_EQ(formats[3].colour, 0xFFu);
    EXPECT_EQ(text(1), QStringLiteral("<built>Hello World"));
    EXPECT_EQ(project->Document().DocumentMode(), 0) << "the mode is set back";
}

TEST_F(LegacySubTitles, AFontRunAtTheStartProducesNoEmptyRun)
{
    ASSERT_EQ(read(titles(selector(2) + record(0x60, "Title") + attribute(2, 3, 0x0) +
                          attribute(2, 3, 5))),
              prOk);
    // Run position 0 is the whole text's: it goes to the look, not to the runs.
    ASSERT_EQ(host.richText.formats.size(), 1u) << "the font at the text's end is dropped";
    EXPECT_EQ(host.richText.formats[0].position, 0);

    ASSERT_EQ(read(titles(selector(2) + record(0x60, "Title") + attribute(2, 3, 1))), prOk);
    ASSERT_EQ(host.richText.formats.size(), 2u);
    EXPECT_EQ(host.richText.formats[1].position, 1);
    EXPECT_EQ(host.richText.formats[1].face, QStringLiteral("Courier"));
    EXPECT_EQ(text(3), QStringLiteral("<built>Title"));
}

TEST_F(LegacySubTitles, SelectorsTargetsAndTheWholeTextsLook)
{
    const QByteArray inside = selector(0) + selector(7) + record(0x60, "ignored") +
                              attribute(9, 30, 2) + selector(5) + record(0x60, "Foot") +
                              marker(0x4010) + attribute(3, 0x123456) + attribute(14, 1) + attribute(13, -144) +
                              marker(0x6010);
    ASSERT_EQ(read(titles(inside)), prOk);
    ASSERT_EQ(host.richText.given.size(), 2u) << "subtitle 1 with an empty text, then 6";
    EXPECT_EQ(host.richText.given[0].text, QString());
    EXPECT_EQ(host.richText.given[1].text, QStringLiteral("Foot"));
    EXPECT_TRUE(host.richText.formats.size() == 1u) << "the ignored subtitle's run is not kept";
    EXPECT_EQ(text(1), QStringLiteral("<built>"));
    EXPECT_EQ(text(6), QStringLiteral("<built>Foot"));

    project->Creation().SetDocumentMode(2);
    auto *own = dynamic_cast<CSubChart *>(project->Document().OwnSubChart());
    XPtr<CSubTitle> title;
    ASSERT_TRUE(own->GetSubTitle(6, &title));
    XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
    ASSERT_TRUE(title->GetProp(&shadow, false));
    EXPECT_DOUBLE_EQ(shadow.m_offsetX, 1.0);
    EXPECT_EQ(shadow.m_direction, sdHorzNegated);
    project->Creation().SetDocumentMode(0);
}

TEST_F(LegacySubTitles, ShortRecordsAndAMissingBuilder)
{
    EXPECT_EQ(read(titles(record(0x26, "x"))), prBrokenRecords);
    EXPECT_EQ(read(titles(selector(0) + record(0x61, "1234567"))), prBrokenRecords);
    EXPECT_EQ(project->Document().DocumentMode(), 0) << "a failed read gets its mode back";
    EXPECT_EQ(read(titles(selector(9) + record(0x61, "1234567"))), prOk)
        << "no subtitle: its attributes are not read";
    EXPECT_EQ(read(titles(QByteArray())), prOk);
    EXPECT_TRUE(host.richText.given.empty()) << "no selector, no subtitle changed";

    host.app.richText = nullptr;
    EXPECT_EQ(read(titles(selector(0) + record(0x60, "x"))), prReadFailed);
}

} // namespace kvx::test::LegacySubTitlesTest
