#include "ZentrelClient/App/ChartFormatSheets.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Smorvale/Model/XProped.h"
#include "Smorvale/Model/XProperty.h"
#include "Stepmora/Dialogs/DialogBasedEntries.h"
#include "Stepmora/Pages/AdvancedChartProp.h"
#include "Stepmora/Pages/XAlgnPg.h"
#include "Stepmora/Pages/XOrientationPg.h"
#include "Stepmora/Pages/XPicture7Pg.h"
#include "Stepmora/Pages/XSubchartArrowPg.h"
#include "Stepmora/Pages/XTxtStgPg.h"
#include "Stepmora/Sheets/ChartSheetEntries.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Stepmora/Sheets/XBasePropPage.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/App/CondFormatHlper.h"
#include "ZentrelClient/App/LegendSheet.h"
#include "ZentrelClient/App/ObjectPropSink.h"
#include "ZentrelClient/App/PictureSheetSource.h"
#include "ZentrelClient/App/XPropPreview.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ChartStepNames.h"
#include "ZentrelClient/Model/CondGroupCatcher.h"
#include "ZentrelClient/Texts/CondFormatTexts.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/LegendToolTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {
namespace {

/// Whether the chart of `view` gives every box one size (its sizing is then not the boxes').
bool sizesBoxesAlike(CZentrelView &view)
{
    auto *chart = dynamic_cast<XProped *>(static_cast<XObj *>(view.GetXChart()));
    XPropAuto<CChartStyleProp> style(CChartStyle::mUniformSize);
    return chart && chart->GetProp(true, &style) && (style.m_members & CChartStyle::mUniformSize) &&
           style.m_uniformBoxSize != 0;
}

} // namespace

bool CChartFormatSheets::Offers(EFormatSheet sheet, int page) const
{
    switch (sheet) {
    case EFormatSheet::Box:
        return page == CXBasePropPage::pgNone || page == CXBasePropPage::pgBox ||
               page == CXBasePropPage::pgShadow || page == CXBasePropPage::pgBoxSizing;
    case EFormatSheet::Line:
        return page == CXBasePropPage::pgNone || page == CXBasePropPage::pgLine ||
               page == CXBasePropPage::pgShadow;
    case EFormatSheet::Format:
        return page == CXBasePropPage::pgNone || page == int(CXTxtStgPg::kPgType) ||
               page == int(CXAlgnPg::kPgType);
    case EFormatSheet::LegendKey:
        return page == CXBasePropPage::pgNone || page == CXBasePropPage::pgBox ||
               page == CXBasePropPage::pgShadow;
    case EFormatSheet::Picture:
        return page == CXBasePropPage::pgNone || page == int(CXPicture7Pg::kPgType);
    case EFormatSheet::Spacing:
    case EFormatSheet::Legend:
    case EFormatSheet::Conditional:
        return true; // one dialog, without pages; the legend sheet at its Legend page
    case EFormatSheet::Chart:
        // The chart sheet's Color and Lines page also stands for the chart's background
        // and border (16).
        return page == CXBasePropPage::pgNone || page == CXBasePropPage::pgBox ||
               page == CXBasePropPage::pgShadow || page == int(CXOrientationPg::kPgType) ||
               page == int(CXSubchartArrowPg::kPgType) ||
               page == int(CAdvancedChartProp::kPgType) || page == kChartBackgroundPage;
    default:
        return false; // sheets (and pages) this program does not have yet
    }
}

bool CChartFormatSheets::OpenChartSheet(CZentrelView &view, unsigned page)
{
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    XChSubChart *subChart = view.GetXSubChart();
    if (!catalogue || !subChart)
        return false;
    // The shown sub-chart's fill and border and its shadow, and the chart's style; the
    // catalogue's sink hands what the sheet applies to the window's tool, which makes it
    // one step on the sub-chart (or on every sub-chart). The text style is the font of the
    // sub-chart arrows' labels.
    CStdPropList list(catalogue->getPropEvent());
    XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
    XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
    XPropAuto<CChartStyleProp> style(kChartSheetStyleMembers);
    auto *subChartObject = static_cast<XObj *>(subChart);
    if (CStdPropList::ReadFrom(subChartObject, box))
        list.StoreDuplicateOf(&box);
    if (CStdPropList::ReadFrom(subChartObject, shadow))
        list.StoreDuplicateOf(&shadow);
    if (CStdPropList::ReadFrom(subChartObject, style))
        list.StoreDuplicateOf(&style);
    XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
    if (CStdPropList::ReadFrom(subChartObject, text))
        list.StoreDuplicateOf(&text);
    if (list.Size() == 0)
        return false;
    CXPropPreview preview(view.getXProject());
    nmFormatSheets::DoXChartPropSheetModal(&list, &view,
                                           page == kChartBackgroundPage ? 0 : page, 0, &preview,
                                           view.GetMasterPageMode());
    list.Clear();
    return true;
}

bool CChartFormatSheets::OpenLegendSheet(CZentrelView &view, CZTElement *element)
{
    auto *legend = dynamic_cast<CZTLegend *>(element);
    XObj *drawing = legend ? static_cast<XObj *>(legend->GetXDrawing()) : nullptr;
    CZTModel *model = view.GetModel();
    if (!drawing || !model)
        return false;
    // Everything the sheet changes is one step; Cancel takes it all back.
    CZTTransaction step(model, nmLegendToolText::legendToolString(nmLegendToolText::kLegendPropertiesStep), &view);
    CLegendSheet sheet;
    bool changed = false;
    // An OK that changed nothing makes no step either.
    if (sheet.Run(&view, drawing, changed) && changed)
        step.End();
    else
        step.Cancel();
    return true;
}

bool CChartFormatSheets::OpenLegendKeySheet(CZentrelView &view, CZTElement *element,
                                            long index, unsigned page)
{
    auto *legend = dynamic_cast<CZTLegend *>(element);
    CDrawing *drawing = legend ? legend->GetXDrawing() : nullptr;
    XChDrawingLegend *entries = drawing ? drawing->GetLegend() : nullptr;
    CZTModel *model = view.GetModel();
    XPtr<XChDrawingLegendItem> key;
    if (!entries || !model || !entries->FindItem(int(index), &key) || !key)
        return false;
    // The key's looks change in one step; Cancel makes none.
    CZTTransaction step(model, nmLegendToolText::legendToolString(nmLegendToolText::kChangeKeyStep),
                        &view);
    CObjectPropSink sink(model, static_cast<XObj *>(key.Get()));
    nmFormatSheets::FormatLegendEntry(static_cast<XObj *>(key.Get()), &view, false, page, &sink);
    if (sink.Applied())
        step.End();
    else
        step.Cancel();
    return true;
}

bool CChartFormatSheets::OpenPictureSheet(CZentrelView &view, CStdPropList &list,
                                          const QString &caption)
{
    CZTModel *model = view.GetModel();
    if (!model || !list.Find(xpImageStyle))
        return false; // no picture in what is selected
    // The sheet's edit copy goes through the picture's own sink, which tells the Picture
    // page where the picture comes from and lets Modify... choose another; what Modify...
    // chooses and what OK applies are one step, which Cancel takes back whole.
    CPictureSheetSource source(view, list.GetEvent());
    CStdPropList edited(&source);
    edited.SetFlags(list.GetFlags());
    XPtr<XObj> next;
    for (list.xiRestart(); list.Next(next);)
        if (XProperty *property = next ? next->AsProperty() : nullptr)
            edited.StoreProperty(property);
    CZTTransaction step(model, chartStepName(nmChartStep::kChangeProperties), &view);
    if (nmFormatSheets::DoXPicturePropSheetModal(&edited, &view, caption) == nmFormatSheets::kOk)
        step.End();
    else
        step.Cancel();
    edited.Clear();
    return true;
}

bool CChartFormatSheets::OpenConditionalFormatting(CZentrelView &view, XChPosition *position)
{
    XChart *chart = view.GetXChart();
    XProject *project = view.getXProject();
    if (!chart || !project)
        return false;
    CCondGroupCatcher catcher(position, project, chart);
    CCondFormatHlper helper(&view, &catcher);
    if (helper.RunDialog(&view) == 1 && !helper.ApplyChanges())
        zt::platform::prompter().Message(&view, condFormatString(nmCondFormatText::kNotWritten),
                                         condFormatString(nmCondFormatText::kCaption),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
    return true;
}

bool CChartFormatSheets::Open(CZentrelView &view, const SFormatSheetRequest &request)
{
    if (request.sheet == EFormatSheet::Legend)
        return Offers(request.sheet, request.page) && OpenLegendSheet(view, request.element);
    if (request.sheet == EFormatSheet::LegendKey)
        return Offers(request.sheet, request.page) &&
               OpenLegendKeySheet(view, request.element, request.item, unsigned(request.page));
    if (request.sheet == EFormatSheet::Conditional)
        return OpenConditionalFormatting(view, request.position);
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    // The view asks only for what Offers names; a kind without a sheet here shows nothing.
    if (!catalogue || !Offers(request.sheet, request.page))
        return false;
    // The catalogue reads the window's own tool, whatever window changed its selection last.
    CZTController *tool = view.Viewport().GetController();
    if (tool && catalogue->getPropAgent() != tool)
        catalogue->setPropAgent(tool);
    else
        catalogue->refreshAnalyzer();
    // A busy agent (another window's drag, an open step) is not replaced: no sheet then, so
    // that nothing is applied to what that agent edits.
    if (!tool || catalogue->getPropAgent() != static_cast<IXPropAgent *>(tool))
        return false;
    std::unique_ptr<CStdPropList> list =
        catalogue->createStdPropList(request.sheet == EFormatSheet::Format ? request.selector : nullptr,
                                     true, nullptr);
    if (!list)
        return false;
    const auto holds = [&list](std::initializer_list<EXProperty> kinds) {
        for (EXProperty kind : kinds)
            if (list->Find(kind))
                return true;
        return false;
    };
    if (request.sheet == EFormatSheet::Spacing) {
        // The spacing dialog edits the spacing alone: every other kind is left out.
        for (int kind = 0; kind < propKindCount; ++kind)
            if (kind != int(xpSpacingStyle))
                list->RemoveProperty(EXProperty(kind));
        if (!list->Find(xpSpacingStyle))
            return false; // nothing spaced in what is selected
        nmFormatSheets::DoXDialogBasedProperty(list.get(), xpSpacingStyle, &view, 0, nullptr);
        list->Clear();
        return true;
    }
    const unsigned page = unsigned(request.page);
    if (request.sheet == EFormatSheet::Picture) {
        const bool shown = OpenPictureSheet(view, *list, tool->GetSheetTitle());
        list->Clear();
        return shown;
    }
    if (request.sheet == EFormatSheet::Chart)
        return OpenChartSheet(view, page);
    if (request.sheet == EFormatSheet::Format) {
        if (list->Size() == 0)
            return false; // nothing a sheet formats
        // The texts of the fields tool are box fields: their number of lines can be limited.
        const bool fields = view.GetCurrentTool() == CT_FIELDS;
        nmFormatSheets::DoXPropSheetModal(list.get(), &view, page, 0, nullptr, fields);
    } else if (request.sheet == EFormatSheet::Line) {
        if (!holds({xpLineStyle, xpLineShadow}))
            return false; // nothing the line sheet formats
        // The scope panel: the selected lines, every line of the sub-chart or chart, and
        // "Default for new lines".
        nmFormatSheets::DoXLinePropSheetModal(list.get(), &view, page, 0, true, true);
    } else {
        if (!holds({xpBoxStyle, xpBoxShadow, xpPosLayout}))
            return false; // nothing the box sheet formats
        nmFormatSheets::DoXBoxPropSheetModal(list.get(), &view, page, 0, true,
                                             sizesBoxesAlike(view));
    }
    list->Clear();
    return true;
}

} // namespace kvx
