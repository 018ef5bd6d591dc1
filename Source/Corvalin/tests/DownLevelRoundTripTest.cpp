// A project built through the engine's own edits (boxes with assistants and co-workers,
// persons with their field values, field definitions, a drawing and two rich title texts),
// saved in the version 4.1 layout and read back by the readers of older chart bodies (both
// hosts building rich text over the platform's RTF layer, which keeps what it is given),
// compared object by object and field by field with the comparer that pairs objects by their
// place in the walk (a read numbers every object anew). What the layout cannot hold is named below, one entry
// for each member, and checked on its own where it comes back in another form; and the
// comparison is shown to catch a file that lost a member.

#include "ChartFileFixture.h"
#include "ChartStreamBuilder.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "OrgGenerator.h"
#include "ProjectComparer.h"
#include "RtfRichText.h"
#include "Smorvale/Model/XCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::DownLevelRoundTripTest {

using namespace chart_file;

std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += line + "\n";
    return out;
}

/// The records of a written chart file as a record stream again, `drop` left out (the index of
/// a record; -1: none).
QByteArray rebuilt(const QByteArray &file, long drop = -1)
{
    QByteArray records;
    const std::vector<Record> all = ChartFile(file).records;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (long(i) == drop)
            continue;
        const Record &one = all[i];
        records += (one.tag & 0x4000) ? marker(one.tag) : record(one.tag, one.data);
    }
    return stream(records);
}

/// The index of the first text record of a box's field values (group 0x4008 inside the box
/// tree 0x4006) in `file`; -1 when there is none.
long firstValueText(const QByteArray &file)
{
    const std::vector<Record> all = ChartFile(file).records;
    bool tree = false;
    bool values = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::uint16_t tag = all[i].tag;
        tree = tag == 0x4006 ? true : tag == 0x6006 ? false : tree;
        values = tag == 0x4008 ? tree : tag == 0x6008 ? false : values;
        if (values && tag == 0x0060 && all[i].data.size() > 1)
            return long(i);
    }
    return -1;
}

/// The field of a record that names its person.
constexpr int recordPersonTag = 26;

/// The titles the project is given: the centre header and the right footer.
struct TitleText
{
    int type;
    const char16_t *text;
    /// Where the emphasis (bold, in red) starts.
    int emphasisFrom;
};
constexpr TitleText titleTexts[] = {
    {2, u"Head office North", 12},
    {6, u"Page one of the plan", 5},
};

class DownLevelRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both hosts build rich text that survives the trip: what the file loses is the
        // layout's, not the stand-in's.
        host.app.richText = &richText;
        again.app.richText = &readRichText;
        project = emptyProject(host);
        ASSERT_TRUE(project);
        generator = std::make_unique<COrgGenerator>(*project, 40);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        ASSERT_GT(generator->AssistantCount() + generator->CoWorkerCount(), 0);
        CPosition *root = COrgGenerator::RootOf(generator->Charts().front());
        ASSERT_NE(root, nullptr);
        XPtr<XObj> holder;
        ASSERT_TRUE(root->GetSubChart(&holder) && holder);
        subChart = dynamic_cast<CSubChart *>(holder.Get());
        ASSERT_NE(subChart, nullptr);
        // The document shows the organisation's first chart; the layout holds one chart, so
        // the second one goes, as the user would delete it.
        project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart), ciSubChart);
        ZTX::DownLevelDelete(*project, {XPtr<XObj>(static_cast<XObj *>(static_cast<XDataUnknown *>(
                                           generator->Charts().back())))});
        addDrawing();
        for (const TitleText &title : titleTexts)
            addTitle(title);
    }

    /// A title typed in its look, its end emphasised, as the title editor stores it.
    void addTitle(const TitleText &title)
    {
        XPtr<CSubTitle> target;
        ASSERT_TRUE(subChart->GetSubTitle(title.type, &target) && target);
        CTextStyle look(CTextStyle::AllMembers);
        ASSERT_TRUE(target->GetTextStyle(look));
        richText.SetTextW(QString::fromUtf16(title.text), look);
        CTextStyle emphasis(CTextStyle::mWeight | CTextStyle::mColor);
        emphasis.m_font.lfWeight = 700;
        emphasis.m_color = 0x0000FF;
        richText.FormatFrom(title.emphasisFrom, emphasis);
        CTextStyle built(CTextStyle::AllMembers);
        XVariant value;
        QString rich;
        richText.GetRichTextAndRelease(built, rich);
        value.SetText(rich);
        project->ExecuteCommand(XCommand::ForVariant(static_cast<XChSubTitle *>(target.Get()), value));
        ASSERT_EQ(target->Text(), rich);
    }

    void TearDown() override
    {
        generator.reset();
        for (CProject *one : {project.Get(), readBack.Get()})
            if (one)
                one->ClearHistory(true, true);
    }

    /// A framed box on the page, as the drawing tool makes it.
    void addDrawing()
    {
        XPtr<XChart> chart;
        subChart->GetChart(&chart);
        auto *own = dynamic_cast<CChart *>(chart.Get());
        ASSERT_NE(own, nullptr);
        XPtr<CDrawing> drawing;
        ASSERT_NE(own->AddDrawing({&drawing, nullptr, CDrawing::childNone}), -1);
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = CDrawing::typeBox;
        style.m_rect = {1.0, 2.0, 2.5, 3.0};
        project->ExecuteCommand(XCommand(static_cast<XDataUnknown *>(drawing.Get()), &style));
    }

    /// The boxes below `box`, depth first.
    static void collect(CPosition *box, std::vector<CPosition *> &out)
    {
        if (!box)
            return;
        for (const XPtr<CPosition> &child : box->Children()) {
            out.push_back(child.Get());
            collect(child.Get(), out);
        }
    }

    /// The project read back from `file`.
    void readFrom(const QByteArray &file)
    {
        if (readBack)
            readBack->ClearHistory(true, true);
        readBack = emptyProject(again);
        ASSERT_TRUE(readBack);
        ASSERT_EQ(readInto(again, *readBack, file), prOk);
    }

    /// The ids of the field definitions of `type` (CFieldValueText::EFieldType).
    std::vector<int> fieldIdsOf(int type) const
    {
        std::vector<int> ids;
        for (CFieldDef *field : generator->Fields().Fields())
            if (field->FieldType() == type)
                ids.push_back(int(field->GetId()));
        return ids;
    }

    /// What the version 4.1 layout holds of a project, for the comparer. Boxes, persons,
    /// records, field definitions, field values (inside their person, by their field), the
    /// sub-chart, its chart and titles, drawings and auxiliary lines are compared; the rest of
    /// the project (designs, layouts, formats, caches) has no place in the layout.
    CComparerPairing pairing() const
    {
        CComparerPairing out;
        out.classes = {ciFieldDef, ciPosition, ciPerson, ciRecord, ciSubChart, ciChart,
                       ciSubTitle, ciDrawing, ciAuxLine};
        // A box's record shares its id, and the record names its person: boxes are walked
        // in tree order, records and persons in the order they were made, which the read
        // does not repeat.
        out.through = {{ciRecord, ciPosition, -1}, {ciPerson, ciRecord, recordPersonTag}};
        out.keyed = {ciFieldVal};
        out.references = {{ciRecord, recordPersonTag, ciPerson}};
        // Money and date values come back in another form (checked on their own below).
        for (int type : {int(CFieldValueText::ftMoney), int(CFieldValueText::ftDate)})
            for (int id : fieldIdsOf(type))
                out.absent.emplace_back(ciFieldVal, id);
        return out;
    }

    /// The members the layout does not hold, each by the class that has it and its tag.
    static CComparerDrops drops()
    {
        CComparerDrops out;
        out.fields = {
            // A field's schema and formats: the layout knows text, name, number and picture
            // fields; money fields come back as numbers and dates as texts, without their
            // number formats, date formats or text fonts.
            {ciFieldDef, CFieldDef::tagSchema},
            {ciFieldDef, CFieldDef::tagDateFormat},
            {ciFieldDef, CFieldDef::tagFormatValue},
            {ciFieldDef, CFieldDef::tagFont},
            // A box's look is stored on every box: the box read back holds its own box
            // format, shadow, spacing and background where the original took its design's.
            {ciPosition, 122},
            {ciPosition, 138},
            {ciPosition, 154},
            {ciPosition, 186},
            // The sub-chart's box look and a drawing's look, likewise their own formats.
            {ciSubChart, CSubChart::boxFormatTag},
            {ciDrawing, CDrawing::tagFmt3},
            // A drawing's rectangle comes back moved by the page's margin and header room
            // (checked on its own below).
            {ciDrawing, CDrawing::tagRect},
            // The older readers keep the titles in the chart's design: a title's text and the
            // text format that follows it come back in the design's entry of the title
            // (checked on their own below), the document's own title keeps neither.
            {ciSubTitle, CSubTitle::textTag},
            {ciSubTitle, CSubTitle::textFormatTag},
            // A person's key number (the project's serial number in its key): the layout has
            // no person records, only every box's values; the read makes each box's person
            // anew, named by its box number, and the project numbers its key afresh.
            {ciPerson, CDataTNamed::keyNumberTag},
        };
        return out;
    }

    rtf_rich_text::RtfRichText richText;
    rtf_rich_text::RtfRichText readRichText;
    Host host;
    Host again;
    XPtr<CProject> project;
    XPtr<CProject> readBack;
    std::unique_ptr<COrgGenerator> generator;
    CSubChart *subChart = nullptr;
};

TEST_F(DownLevelRoundTrip, AProjectReadBackComparesEqualOnWhatTheLayoutHolds)
{
    readFrom(saved(*project, 1));
    const std::vector<std::string> differences =
        CProjectComparer::Differences(*project, *readBack, drops(), pairing(), 40);
    EXPECT_TRUE(differences.empty()) << joined(differences);
}

// The reader of older chart bodies makes the line pieces its records name on the boxes it
// reads: it finds the ones each box made when it joined its chart, so every box holds its
// seven once.
TEST_F(DownLevelRoundTrip, EveryBoxReadBackHoldsItsSevenConnectorsOnce)
{
    readFrom(saved(*project, 1));
    auto *readSubChart = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
    ASSERT_NE(readSubChart, nullptr);
    std::vector<CPosition *> boxes{readSubChart->GetLayoutRoot()};
    collect(readSubChart->GetLayoutRoot(), boxes);
    ASSERT_GT(boxes.size(), 40u);
    for (CPosition *box : boxes) {
        SCOPED_TRACE(box->GetId());
        std::vector<int> ids;
        XPtr<XIterator> each;
        box->GetConnectors(&each);
        XPtr<XObj> next;
        while (each && each->Next(next))
            ids.push_back(next ? next->AsDataUnknown()->GetId() : -100);
        EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    }
}

TEST_F(DownLevelRoundTrip, WhatTheLayoutDoesNotHoldComesBackInTheFormItHolds)
{
    readFrom(saved(*project, 1));
    // Money fields come back as number fields holding the amount, dates as text fields
    // holding the text the box showed.
    std::vector<CPosition *> before;
    std::vector<CPosition *> after;
    auto *readSubChart = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
    ASSERT_NE(readSubChart, nullptr);
    collect(subChart->GetLayoutRoot(), before);
    collect(readSubChart->GetLayoutRoot(), after);
    ASSERT_EQ(before.size(), after.size());
    int money = 0;
    int dates = 0;
    for (CFieldDef *field : generator->Fields().Fields()) {
        const int type = field->FieldType();
        if (type != CFieldValueText::ftMoney && type != CFieldValueText::ftDate)
            continue;
        XPtr<XObj> found;
        ASSERT_TRUE(readBack->FindChild(ciFieldDef, field->GetId(), &found) && found);
        auto *readField = dynamic_cast<CFieldDef *>(found->AsDataUnknown());
        ASSERT_NE(readField, nullptr);
        EXPECT_EQ(readField->FieldType(), type == CFieldValueText::ftMoney
                                              ? int(CFieldValueText::ftAmount)
                                              : int(CFieldValueText::ftText));
        for (std::size_t i = 0; i < before.size(); ++i) {
            XVariant scratch;
            XVariant readScratch;
            const XVariant *value = box_field_value::StoredValueOf(before[i], field, scratch);
            const XVariant *readValue =
                box_field_value::StoredValueOf(after[i], readField, readScratch);
            if (!value || value->IsEmpty())
                continue;
            ASSERT_NE(readValue, nullptr) << "box " << i;
            if (type == CFieldValueText::ftMoney) {
                ASSERT_EQ(readValue->GetKind(), xvAmount);
                EXPECT_DOUBLE_EQ(readValue->GetDouble(), double(value->GetMoney()) / 10000.0);
                ++money;
            } else {
                XVariant shown(*value);
                field->FormatValue(shown);
                ASSERT_EQ(readValue->GetKind(), xvText);
                EXPECT_EQ(readValue->GetText(), shown.GetText());
                ++dates;
            }
        }
    }
    EXPECT_GT(money, 0);
    EXPECT_GT(dates, 0);

    // The drawing keeps its size; the page's left margin and its top margin less the header
    // room come off its place.
    XPtr<XChart> chart;
    readSubChart->GetChart(&chart);
    auto *own = dynamic_cast<CChart *>(chart.Get());
    ASSERT_TRUE(own && own->FreeDrawings().size() == 1);
    const CDRect rect = dynamic_cast<CDrawing *>(own->FreeDrawings().front())->Rect();
    CSubChartStyle page(CSubChartStyle::mMargins);
    subChart->GetSubChartStyle(page);
    EXPECT_NEAR(rect.left, 1.0 - page.m_margins[0], 1.0 / 144);
    EXPECT_NEAR(rect.top, 2.0 - page.m_margins[1] + 14.0 / 72.0, 1.0 / 144);
    EXPECT_NEAR(rect.right - rect.left, 1.5, 1.0 / 144);
    EXPECT_NEAR(rect.bottom - rect.top, 1.0, 1.0 / 144);
}

TEST_F(DownLevelRoundTrip, TitlesComeBackWithTheirRichTextAndLook)
{
    // A title's rich text comes back as it was, every character in its format; its look is
    // the look of its first character, which the layout holds as the whole title's.
    readFrom(saved(*project, 1));
    auto *readSubChart = dynamic_cast<CSubChart *>(readBack->Document().OwnSubChart());
    ASSERT_NE(readSubChart, nullptr);
    for (const TitleText &title : titleTexts) {
        XPtr<CSubTitle> written;
        XPtr<CSubTitle> read;
        ASSERT_TRUE(subChart->GetSubTitle(title.type, &written) && written);
        ASSERT_TRUE(readSubChart->GetSubTitle(title.type, &read) && read);
        EXPECT_TRUE(read->Text().isEmpty()) << "title " << title.type;
        CTextStyle first(CTextStyle::AllMembers);
        ASSERT_TRUE(written->GetTextStyle(first));
        QString character;
        ASSERT_TRUE(richText.SetRichText(first, written->Text(), nullptr));
        ASSERT_TRUE(richText.GetCharOrRelease(0, first, character));
        richText.GetTextAndRelease(character);

        // The older readers keep titles in the chart's design: they show in design mode.
        const int before = readBack->Creation().SetDocumentMode(2);
        XVariant readText;
        ASSERT_TRUE(read->GetValue(readText));
        CTextStyle look(CTextStyle::AllMembers);
        ASSERT_TRUE(read->GetTextStyle(look));
        readBack->Creation().SetDocumentMode(before);

        EXPECT_EQ(readText.GetText(), written->Text()) << "title " << title.type;
        EXPECT_EQ(look.FaceName(), first.FaceName()) << "title " << title.type;
        EXPECT_EQ(look.m_font.lfCharSet, first.m_font.lfCharSet) << "title " << title.type;
        EXPECT_EQ(look.m_font.lfHeight, first.m_font.lfHeight) << "title " << title.type;
        EXPECT_EQ(look.m_font.lfWeight, first.m_font.lfWeight) << "title " << title.type;
        EXPECT_EQ(look.m_font.lfItalic, first.m_font.lfItalic) << "title " << title.type;
        EXPECT_EQ(look.m_font.lfUnderline, first.m_font.lfUnderline) << "title " << title.type;
        EXPECT_EQ(look.m_color, first.m_color) << "title " << title.type;
        EXPECT_EQ(look.m_alignment & CTextStyle::alignHorzMask,
                  first.m_alignment & CTextStyle::alignHorzMask)
            << "title " << title.type;
    }
}

TEST_F(DownLevelRoundTrip, AFileThatLostAMemberIsCaught)
{
    // The file taken apart and put together again reads back equal; without the text of one
    // box's value the comparison names that value.
    const QByteArray file = saved(*project, 1);
    readFrom(rebuilt(file));
    EXPECT_TRUE(CProjectComparer::Differences(*project, *readBack, drops(), pairing()).empty());

    const long text = firstValueText(file);
    ASSERT_GE(text, 0);
    readFrom(rebuilt(file, text));
    const std::vector<std::string> differences =
        CProjectComparer::Differences(*project, *readBack, drops(), pairing(), 40);
    ASSERT_EQ(differences.size(), 1u) << joined(differences);
    EXPECT_EQ(differences.front().rfind("-46:", 0), 0u) << differences.front();
    EXPECT_NE(differences.front().find("only in the first project"), std::string::npos)
        << differences.front();
}

} // namespace kvx::test::DownLevelRoundTripTest
