// Sub-chart titles: their defaults, their text as stored rich text whose formatting the stored
// font follows, the text written for older file versions, design mode; and a sub-chart with
// its titles written and read back byte for byte.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "HolderDoubles.h"
#include "MarkupRichText.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIFHolder.h"
#include "SubChartTestSupport.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::SubTitleTest {

using sub_chart_test::SubChartProject;
using sub_chart_test::TextValue;

using markup_rich_text::MarkupRichText;

using Recorder = fuzz_support::StoredRecordWriter;

// A writer of the stored records for a chosen file version.
Recorder VersionedRecorder(int version)
{
    Recorder recorder;
    recorder.version = version;
    return recorder;
}

QString TextOf(const Recorder &recorder)
{
    for (const auto &record : recorder.records) {
        if (record.tag == CSubTitle::textTag)
            return QString::fromUtf16(reinterpret_cast<const char16_t *>(record.data.constData()),
                                      record.count);
    }
    return {};
}

class SubTitleFixture : public ::testing::Test
{
protected:
    SubTitleFixture() { holder.richText = &richText; }

    CSubTitle *Title(int type)
    {
        XPtr<CSubTitle> title;
        model.MainSubChart()->GetSubTitle(type, &title);
        return title.Get(); // the sub-chart holds it
    }
    void SetText(CSubTitle &title, const QString &text)
    {
        model.project->OpenStep(0, 0, true);
        title.SetValue(TextValue(text));
        model.project->CloseStep(0, false);
    }

    MarkupRichText richText;
    HolderDouble holder;
    SubChartProject model{&holder};
};

TEST_F(SubTitleFixture, TextChangeIsOneUndoStepAndTheSameTextNone)
{
    CSubTitle *title = Title(2);
    ASSERT_TRUE(title);
    SetText(*title, QStringLiteral("Sales"));
    EXPECT_EQ(title->Text(), QStringLiteral("Sales"));
    const long steps = UndoSteps(*model.project);
    EXPECT_EQ(steps, 1);
    SetText(*title, QStringLiteral("Sales"));
    EXPECT_EQ(UndoSteps(*model.project), steps) << "the same text records nothing";

    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_TRUE(title->Text().isEmpty());
    ASSERT_EQ(model.project->UndoRedo(1), 0);
    EXPECT_EQ(title->Text(), QStringLiteral("Sales"));
}

TEST_F(SubTitleFixture, BoldTextMakesTheStoredFontBoldButNeverItsWordWrap)
{
    CSubTitle *title = Title(0);
    ASSERT_TRUE(title);
    XPropAuto<CTextStyleProp> before(CTextStyle::AllMembers);
    ASSERT_TRUE(title->GetBaseTextStyle(before));
    SetText(*title, QStringLiteral("<b>Board"));
    XPropAuto<CTextStyleProp> after(CTextStyle::AllMembers);
    ASSERT_TRUE(title->GetBaseTextStyle(after));
    EXPECT_EQ(after.m_font.lfWeight, 700);
    EXPECT_EQ(after.m_wordWrap, before.m_wordWrap);

    XVariant plain;
    title->GetPlainText(plain, false);
    EXPECT_EQ(plain.GetText(), QStringLiteral("Board"));
    Title(1)->GetPlainText(plain, true);
    EXPECT_TRUE(plain.GetText().isEmpty()) << "an empty title answers the empty text";
}

TEST_F(SubTitleFixture, OlderVersionsGetAutoTextTagsAsValues)
{
    CSubTitle *title = Title(3);
    ASSERT_TRUE(title);
    SetText(*title, QStringLiteral("Page {15} of {16}"));
    struct Row
    {
        int version;
        const char *written;
    };
    const Row rows[] = {
        {CSubTitle::pageTagsVersion - 1, "Page P of D"},
        {CSubTitle::pageTagsVersion, "Page {15} of D"},
        {CSubTitle::dateTagVersion - 1, "Page {15} of D"},
        {CSubTitle::dateTagVersion, "Page {15} of {16}"},
    };
    for (const Row &row : rows) {
        Recorder recorder = VersionedRecorder(row.version);
        title->WriteFields(recorder);
        EXPECT_EQ(TextOf(recorder), QString::fromUtf8(row.written)) << row.version;
    }
    EXPECT_EQ(title->Text(), QStringLiteral("Page {15} of {16}")) << "the title keeps its text";
}

TEST_F(SubTitleFixture, WidthGoesThroughItsStyleAndOtherKindsAreRefused)
{
    CSubTitle *title = Title(4);
    ASSERT_TRUE(title);
    XPropAuto<CSubTitleStyleProp> width(CSubTitleStyle::mWidth);
    width.m_width = 2.5;
    model.project->OpenStep(0, 0, true);
    title->SetProp(&width);
    model.project->CloseStep(0, false);
    EXPECT_EQ(title->Width(), 2.5);
    XPropAuto<CSubTitleStyleProp> read(0);
    ASSERT_TRUE(title->GetSubTitleStyle(read));
    EXPECT_EQ(read.m_width, 2.5);

    XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
    EXPECT_FALSE(title->GetProp(&box, false));
    EXPECT_EQ(box.m_members, 0);
}

TEST_F(SubTitleFixture, InDesignModeTheTitleReadsAndWritesItsDesignEntry)
{
    // A title type whose design width may change (types 0, 2 and 5 keep theirs at none).
    constexpr int type = 3;
    CSubTitle *title = Title(type);
    ASSERT_TRUE(title);
    CDesignMap *design = sub_chart_test::SubChartDesignOf(model.chart.Get());
    CDesignItem *textItem = sub_chart_test::OwnedDesignItem(design, type, xpTextStyle);
    ASSERT_NE(textItem, nullptr);
    ASSERT_NE(sub_chart_test::OwnedDesignItem(design, type, xpSubTitleStyle), nullptr);
    XPropAuto<CTextStyleProp> face(CTextStyle::mFaceName);
    face.SetFaceName(QStringLiteral("Georgia"));
    model.project->OpenStep(0, 0, true);
    textItem->SetProp(&face);
    model.project->CloseStep(0, false);
    SetText(*title, QStringLiteral("Own text"));
    const double ownWidth = title->Width();
    CDataUnknown *ownFont = title->Font();

    model.project->Document().StoreDocumentMode(2);
    XVariant value;
    title->GetValue(value);
    EXPECT_TRUE(value.GetText().isEmpty()) << "the design's text, not the title's";
    SetText(*title, QStringLiteral("Design text"));
    XPropAuto<CTextStyleProp> base(CTextStyle::mFaceName);
    ASSERT_TRUE(title->GetBaseTextStyle(base));
    EXPECT_EQ(base.FaceName(), QStringLiteral("Georgia"));
    XPropAuto<CSubTitleStyleProp> width(CSubTitleStyle::mWidth);
    width.m_width = ownWidth + 4.0;
    model.project->OpenStep(0, 0, true);
    title->SetProp(&width);
    model.project->CloseStep(0, false);
    XPropAuto<CSubTitleStyleProp> designWidth(CSubTitleStyle::mWidth);
    ASSERT_TRUE(title->GetSubTitleStyle(designWidth));
    EXPECT_EQ(designWidth.m_width, ownWidth + 4.0);
    model.project->Document().StoreDocumentMode(0);

    XVariant designText;
    XPtr<CDesignList> entry;
    ASSERT_TRUE(design->FindList(type, &entry));
    entry->GetValue(designText);
    EXPECT_EQ(designText.GetText(), QStringLiteral("Design text"));
    EXPECT_EQ(title->Text(), QStringLiteral("Own text"));
    EXPECT_EQ(title->Width(), ownWidth);
    EXPECT_EQ(title->Font(), ownFont);
    XPropAuto<CTextStyleProp> own(CTextStyle::mFaceName);
    ASSERT_TRUE(title->GetBaseTextStyle(own));
    EXPECT_NE(own.FaceName(), QStringLiteral("Georgia"));
}

TEST_F(SubTitleFixture, SubChartWithItsTitlesReadsBackByteForByte)
{
    CSubChart *main = model.MainSubChart();
    model.project->OpenStep(0, 0, true);
    const int id = model.chart->AddSubChart(nullptr);
    model.project->CloseStep(0, false);
    XPtr<XChSubChart> found;
    ASSERT_TRUE(model.chart->FindSubChart(id, &found));
    XPtr<CSubChart> source(dynamic_cast<CSubChart *>(found.Get()));
    ASSERT_TRUE(source && main);
    model.project->OpenStep(0, 0, true);
    source->SetValue(TextValue(QStringLiteral("Sales")));
    const std::uint32_t options = 2;
    source->SetFieldValue(CSubChart::optionsTag, &options, 0);
    source->SetDoublePair(0.5, 1.25);
    XPtr<CSubTitle> title;
    ASSERT_TRUE(source->GetSubTitle(5, &title));
    title->SetValue(TextValue(QStringLiteral("<b>Team")));
    model.project->CloseStep(0, false);

    struct Written
    {
        int version;
        Recorder subChart;
        Recorder title;
    };
    std::vector<Written> versions;
    for (int version : {CSubTitle::pageTagsVersion - 1, CSubTitle::dateTagVersion}) {
        versions.push_back({version, VersionedRecorder(version), VersionedRecorder(version)});
        source->WriteFields(versions.back().subChart);
        title->WriteFields(versions.back().title);
        ASSERT_EQ(versions.back().subChart.children.size(), 8u) << "seven titles, then the root";
        EXPECT_EQ(versions.back().subChart.children.back()->AsDataUnknown()->GetClassId(),
                  ciPosition);
    }
    // Its key goes with it, so that a sub-chart read back may take the key again.
    model.project->BeginBatch();
    model.project->DeleteObject(source.Get());
    model.project->EndBatch();

    int chartId = 20;
    for (Written &stored : versions) {
        SCOPED_TRACE(stored.version);
        // Read into a new sub-chart of another chart: made and attached, then the records.
        model.project->BeginBatch();
        XPtr<CDataUnknown> madeChart =
            model.project->CreateObject(model.hierarchy.Get(), ciChart, ++chartId, nullptr);
        XPtr<CDataUnknown> made =
            model.project->CreateObject(madeChart.Get(), ciSubChart, id, nullptr);
        auto *read = dynamic_cast<CSubChart *>(made.Get());
        ASSERT_TRUE(read);
        {
            CDataHolder::ReadingScope reading(*model.project);
            for (const auto &record : stored.subChart.records)
                read->ExchAttr(record.tag, record.data.constData(), record.count);
            XPtr<CSubTitle> readTitle;
            ASSERT_TRUE(read->GetSubTitle(5, &readTitle));
            for (const auto &record : stored.title.records)
                readTitle->ExchAttr(record.tag, record.data.constData(), record.count);
            Recorder again = VersionedRecorder(stored.version);
            read->WriteFields(again);
            EXPECT_EQ(again.records, stored.subChart.records);
            Recorder againTitle = VersionedRecorder(stored.version);
            readTitle->WriteFields(againTitle);
            EXPECT_EQ(againTitle.records, stored.title.records);
        }
        model.project->DeleteObject(made.Get());
        model.project->EndBatch();
    }
}

TEST_F(SubTitleFixture, MainSubChartWritesItsMarkAndIsTheProjectsOwnAfterReading)
{
    CSubChart *main = model.MainSubChart();
    ASSERT_TRUE(main);
    EXPECT_EQ(model.project->Document().OwnSubChart(), main) << "the first sub-chart made";
    Recorder written = VersionedRecorder(CSubTitle::dateTagVersion);
    main->WriteFields(written);
    ASSERT_FALSE(written.records.empty());
    EXPECT_EQ(written.records.front().tag, CSubChart::mainSubChartTag);

    model.project->ExchAttr(-68, nullptr, ciSubChart);
    EXPECT_EQ(model.project->Document().OwnSubChart(), nullptr);
    model.project->BeginBatch();
    main->ExchAttr(CSubChart::mainSubChartTag, nullptr, 0);
    model.project->EndBatch();
    EXPECT_EQ(model.project->Document().OwnSubChart(), main);
}

} // namespace kvx::test::SubTitleTest
