// The chart window's format commands on a designed organisation, through a recording
// format-sheet service: "Properties" opens the line sheet for a connector with a box, the
// legend editor for one legend alone and the box sheet for a legend with a box, nothing for a
// selection of no formattable kind; with another tool the picture sheet for a picture field
// and the whole format sheet for a text field; "Picture properties" is off in the select
// tool; the fields' selector lets only the frame's look and shadow through; Box Properties, Box Layout, Line Properties and the chart sheet's
// commands open their sheet at their page; Format Fields starts from the project's first field
// that is not a picture's; conditional formatting starts from the selected box, or from the
// chart's first box with nothing selected; the field sheet's reopening call opens it again
// once, after the events queued, for as long as the window lives; every command is off
// without the service.

#include "ChartOpsTestSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Model/DoingScope.h"
#include "DesignedViewFixture.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/View/FieldPropSelector.h"
#include "ZentrelClient/View/IChartFormatSheets.h"
#include "ZentrelClient/View/ViewFormatSheets.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kvx::test::ChartViewFormatSheetsTest {

/// The service that records what the window asks it to show.
class CRecordingSheets final : public IChartFormatSheets
{
public:
    bool Open(CZentrelView &, const SFormatSheetRequest &request) override
    {
        SFormatSheetRequest kept = request;
        // What the fields' selector lets through, read while it lives.
        kept.item = request.selector ? (request.selector->hasPropId(xpBoxStyle) ? 1 : 0) +
                                           (request.selector->hasPropId(xpBoxShadow) ? 2 : 0) +
                                           (request.selector->hasPropId(xpTextStyle) ? 4 : 0)
                                     : request.item;
        requests.push_back(kept);
        return true;
    }
    std::vector<SFormatSheetRequest> requests;
};

class ChartViewFormatSheets : public CDesignedViewTest<40>
{
protected:
    void SetUp() override
    {
        CDesignedViewTest::SetUp();
        if (HasFatalFailure())
            return;
        services = &view->getXChartApp()->Services();
        services->Register<IChartFormatSheets>(&sheets);
    }
    void TearDown() override
    {
        if (services)
            services->Unregister<IChartFormatSheets>(&sheets);
    }
    CZTBox *BoxOf(CPosition *position)
    {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), position);
        return node ? node->AsBox() : nullptr;
    }
    void Select(const std::vector<CZTElement *> &elements)
    {
        CZTElementList list;
        for (CZTElement *element : elements)
            list.AddTail(element);
        view->SelectElements(list, true);
    }
    /// The first field of `type` a shown box shows (a picture field: one with its picture).
    CZTField *ShownField(int type)
    {
        for (CPosition *position : org.generator->Boxes()) {
            CZTBox *box = BoxOf(position);
            if (!box)
                continue;
            CZTBoxFields fields(*box);
            for (CZTLabel *at = fields.GetFirstField(); at;
                 at = fields.GetNextLabelOrField(at, false, nullptr, nullptr, 1, true))
                if (auto *field = dynamic_cast<CZTField *>(at);
                    field && field->GetFieldType() == type &&
                    (type != CZTField::ftPicture || field->GetPicture()))
                    return field;
        }
        return nullptr;
    }
    /// A legend of two entries on the page, as the legend tool leaves it; its element.
    CZTLegend *NewLegend()
    {
        XObj *made = NewFloatingBox(org.Model(), subChart.Get(), CDRect(0.2, 0.2, 1.2, 0.8));
        CDataUnknown *data = made ? made->AsDataUnknown() : nullptr;
        CDrawing *drawing = data ? data->AsDrawing() : nullptr;
        if (!drawing)
            return nullptr;
        {
            CDoingScope step(org.project);
            const std::int16_t kind = CDrawing::childLegend;
            drawing->SetFieldValue(CDrawing::tagChildKind, &kind, 0);
            if (auto *legend = dynamic_cast<CDrawingLegend *>(drawing->Child()))
                for (const char *name : {"Staff", "Contractors"}) {
                    XPtr<XChDrawingLegendItem> added;
                    if (legend->AddItem(&added) && added) {
                        XVariant value;
                        value.SetText(QString::fromLatin1(name));
                        added->AsDataUnknown()->SetValue(value);
                    }
                }
        }
        // The chart shows the legend once it is made anew.
        view->ClearSelection(true, true, true);
        view->GetTessarin()->Init(nullptr);
        return dynamic_cast<CZTLegend *>(view->GetTessarin()->Finder().FindFreeObj(drawing));
    }
    /// The one request the command made; none when it made none or more.
    std::optional<SFormatSheetRequest> Run(unsigned id)
    {
        sheets.requests.clear();
        runViewCommand(*view, id);
        if (sheets.requests.size() != 1)
            return std::nullopt;
        return sheets.requests.front();
    }
    bool Enabled(unsigned id) { return viewCommandState(*view, id).m_bEnabled; }

    CRecordingSheets sheets;
    CServiceContext *services = nullptr;
};

TEST_F(ChartViewFormatSheets, PropertiesOpensTheSheetThatFitsTheSelection)
{
    CZTBox *box = BoxOf(org.Box(1));
    ASSERT_NE(box, nullptr);
    CZTLegend *legend = NewLegend();
    ASSERT_NE(legend, nullptr) << "the legend is shown";
    box = BoxOf(org.Box(1));
    view->OnSelect(CZTSelection::selConnectingLines);
    std::vector<CZTElement *> lines(view->GetSelection()->GetSelectionList().begin(),
                                    view->GetSelection()->GetSelectionList().end());
    ASSERT_FALSE(lines.empty());

    struct SCase
    {
        const char *what;
        std::vector<CZTElement *> selected;
        EFormatSheet sheet;
        bool flag;
    };
    const std::vector<SCase> cases{
        {"a connector and a box", {lines.front(), box}, EFormatSheet::Line, true},
        {"a box", {box}, EFormatSheet::Box, false},
        {"a legend alone", {legend}, EFormatSheet::Legend, false},
        {"a legend and a box", {legend, box}, EFormatSheet::Box, false},
    };
    for (const SCase &c : cases) {
        Select(c.selected);
        ASSERT_TRUE(Enabled(nmCommand::kFormatProperties)) << c.what;
        const std::optional<SFormatSheetRequest> opened = Run(nmCommand::kFormatProperties);
        ASSERT_TRUE(opened) << c.what;
        EXPECT_EQ(opened->sheet, c.sheet) << c.what;
        EXPECT_EQ(opened->page, 0) << c.what;
        EXPECT_EQ(opened->flag, c.flag) << c.what;
        if (c.sheet == EFormatSheet::Legend) {
            EXPECT_EQ(opened->element, legend);
        }
    }

    // A field is of no kind the sheets format in the select tool: nothing opens.
    CZTField *text = ShownField(CZTField::ftText);
    ASSERT_NE(text, nullptr);
    Select({text});
    sheets.requests.clear();
    runViewCommand(*view, nmCommand::kFormatProperties);
    EXPECT_TRUE(sheets.requests.empty());
}

TEST_F(ChartViewFormatSheets, AnotherToolOpensThePictureOrTheWholeFormatSheet)
{
    CZTField *picture = ShownField(CZTField::ftPicture);
    CZTField *text = ShownField(CZTField::ftText);
    ASSERT_NE(picture, nullptr) << "the designed boxes show their photos";
    ASSERT_NE(text, nullptr);

    // The select tool: Picture properties stays off even with a picture field selected.
    Select({picture});
    EXPECT_FALSE(Enabled(nmCommand::kPictureProperties));

    // The text tool shows the sheets of what it will make, or of the fields selected.
    view->OnToolSwitch(CT_NEW_TEXT, 1);
    ASSERT_EQ(view->GetCurrentTool(), CT_NEW_TEXT);
    Select({picture});
    ASSERT_TRUE(Enabled(nmCommand::kFormatProperties));
    std::optional<SFormatSheetRequest> opened = Run(nmCommand::kFormatProperties);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->sheet, EFormatSheet::Picture);

    Select({text});
    opened = Run(nmCommand::kFormatProperties);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->sheet, EFormatSheet::Format);
    EXPECT_EQ(opened->selector, nullptr) << "every kind the catalogue has";
    EXPECT_EQ(opened->item, 0);
}

TEST(FieldPropSelector, LetsTheFieldsFrameLookAndShadowThroughOnly)
{
    XPtr<CFieldPropSelector> selector(new CFieldPropSelector);
    static const EXProperty text = xpTextStyle;
    const EXProperty *ids = &text;
    EXPECT_EQ(selector->getPropIds(ids), 0);
    EXPECT_EQ(ids, nullptr);
    for (int kind = 0; kind <= int(xpSpacingStyle); ++kind)
        EXPECT_EQ(selector->hasPropId(EXProperty(kind)), kind == xpBoxStyle || kind == xpBoxShadow)
            << kind;
    EXPECT_TRUE(selector->preAnalyze(nullptr));
}

TEST_F(ChartViewFormatSheets, EachCommandOpensItsSheetAtItsPage)
{
    CZTBox *box = BoxOf(org.Box(1));
    ASSERT_NE(box, nullptr);
    Select({box});
    struct SCase
    {
        unsigned id;
        EFormatSheet sheet;
        int page;
    };
    const std::vector<SCase> cases{
        {nmCommand::kBoxProperties, EFormatSheet::Box, 0},
        {nmCommand::kFormatLayout, EFormatSheet::Box, 5},
        {nmCommand::kChartPropertiesDialog, EFormatSheet::Chart, 0},
        {nmCommand::kChartBorder, EFormatSheet::Chart, 1},
        {nmCommand::kChartShadow, EFormatSheet::Chart, 3},
        {nmCommand::kChartOrientation, EFormatSheet::Chart, 13},
        {nmCommand::kChartSubChartArrows, EFormatSheet::Chart, 14},
        {nmCommand::kChartAdvanced, EFormatSheet::Chart, 15},
        {nmCommand::kChartColorAndLines, EFormatSheet::Chart, 16},
    };
    for (const SCase &c : cases) {
        const std::optional<SFormatSheetRequest> opened = Run(c.id);
        ASSERT_TRUE(opened) << c.id;
        EXPECT_EQ(opened->sheet, c.sheet) << c.id;
        EXPECT_EQ(opened->page, c.page) << c.id;
    }

    // Line Properties is offered for lines only.
    EXPECT_FALSE(Enabled(nmCommand::kLineProperties));
    view->OnSelect(CZTSelection::selConnectingLines);
    ASSERT_TRUE(Enabled(nmCommand::kLineProperties));
    const std::optional<SFormatSheetRequest> lines = Run(nmCommand::kLineProperties);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->sheet, EFormatSheet::Line);
    EXPECT_TRUE(lines->flag) << "the selection holds lines";
    EXPECT_FALSE(Enabled(nmCommand::kFormatFields)) << "no box among the lines";
}

TEST_F(ChartViewFormatSheets, FormatFieldsAndConditionalFormattingStartWhereTheyShould)
{
    CZTBox *box = BoxOf(org.Box(2));
    ASSERT_NE(box, nullptr);
    Select({box});
    std::optional<SFormatSheetRequest> opened = Run(nmCommand::kFormatFields);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->sheet, EFormatSheet::Fields);
    const std::vector<CFieldDef *> &fields = org.generator->Fields().Fields();
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(opened->item, long(fields.front()->GetId())) << "the first field, a text";

    opened = Run(nmCommand::kConditionalFormatting);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->sheet, EFormatSheet::Conditional);
    EXPECT_EQ(opened->position, box->GetXPosition()) << "the selected box";

    view->ClearSelection(true, true, true);
    opened = Run(nmCommand::kConditionalFormatting);
    ASSERT_TRUE(opened);
    CZTBox *top = BoxOf(org.Box(0));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(opened->position, top->GetXPosition()) << "the chart's first box";
}

TEST_F(ChartViewFormatSheets, TheFieldSheetsReopeningCallOpensItOnceAfterTheQueuedEvents)
{
    CZTBox *box = BoxOf(org.Box(2));
    ASSERT_NE(box, nullptr);
    Select({box});
    // Asked twice in a row (as a sheet closing itself asks): nothing before the queue runs,
    // then the sheet once, from the first text field.
    EXPECT_TRUE(CViewFormatSheets::PostReopenFieldSheet(*view));
    EXPECT_TRUE(CViewFormatSheets::PostReopenFieldSheet(*view));
    EXPECT_TRUE(sheets.requests.empty()) << "queued, not run at once";
    QApplication::processEvents();
    ASSERT_EQ(sheets.requests.size(), 1u);
    EXPECT_EQ(sheets.requests[0].sheet, EFormatSheet::Fields);
    const std::vector<CFieldDef *> &fields = org.generator->Fields().Fields();
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(sheets.requests[0].item, long(fields.front()->GetId()));
    // Once run, the next call queues again; under the command's own rule (lines selected, no
    // box) it opens nothing.
    view->OnSelect(CZTSelection::selConnectingLines);
    ASSERT_FALSE(Enabled(nmCommand::kFormatFields));
    EXPECT_TRUE(CViewFormatSheets::PostReopenFieldSheet(*view));
    QApplication::processEvents();
    EXPECT_EQ(sheets.requests.size(), 1u) << "refused by Format Fields' rule";
    // A window closed before the queue runs opens nothing.
    Select({BoxOf(org.Box(2))});
    EXPECT_TRUE(CViewFormatSheets::PostReopenFieldSheet(*view));
    view.reset();
    QApplication::processEvents();
    EXPECT_EQ(sheets.requests.size(), 1u);
}

TEST_F(ChartViewFormatSheets, WithoutTheServiceEveryFormatCommandIsOff)
{
    Select({BoxOf(org.Box(1))});
    ASSERT_TRUE(Enabled(nmCommand::kBoxProperties));
    services->Unregister<IChartFormatSheets>(&sheets);
    for (unsigned id :
         {nmCommand::kFormatProperties, nmCommand::kBoxProperties, nmCommand::kFormatLayout,
          nmCommand::kFormatFields, nmCommand::kConditionalFormatting,
          nmCommand::kChartPropertiesDialog, nmCommand::kChartColorAndLines}) {
        EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_FALSE(runViewCommand(*view, id)) << id;
    }
    EXPECT_TRUE(sheets.requests.empty());
}

} // namespace kvx::test::ChartViewFormatSheetsTest
