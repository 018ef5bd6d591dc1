#include "ZentrelClient/View/ViewFormatSheets.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "Widgora/PropInfo/XPropCtgr.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/View/FieldPropSelector.h"
#include "ZentrelClient/View/IChartFormatSheets.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QPointer>

#include <QtCore/QVariant>

#include <algorithm>
#include <utility>

namespace kvx {
namespace {

using nmZTUI::Commands::CCmdUIState;

/// The field type of pictures, whose definitions the field format sheet does not start from.
constexpr int kPictureFieldType = 5;

/// The only legend among `objects`; none when there is none or more than one.
CZTLegend *OnlyLegend(const CZTElementList &objects)
{
    CZTLegend *found = nullptr;
    for (CZTElement *element : objects)
        if (auto *legend = dynamic_cast<CZTLegend *>(element)) {
            if (found)
                return nullptr;
            found = legend;
        }
    return found;
}

/// Whether `objects` are exactly one legend.
bool IsOneLegend(const CZTElementList &objects)
{
    return objects.GetCount() == 1 && OnlyLegend(objects);
}

/// Whether `node` is a box of a hit position (a co-manager's, an assistant's or a box's).
int FirstHitBox(CZTGroupBox *node, void *)
{
    if (!node || !node->AsBox() || !node->GetXPosition())
        return 0;
    const int kind = node->GetPositionKind();
    return kind >= zpkCoManager && kind <= zpkBox ? 1 : 0;
}

} // namespace

CViewFormatSheets::CViewFormatSheets(CZentrelView &view)
    : m_view(view)
{
    Register();
}

IChartFormatSheets *CViewFormatSheets::Service() const
{
    XChartApp *app = m_view.getXChartApp();
    return app ? app->Services().Find<IChartFormatSheets>() : nullptr;
}

CZTController *CViewFormatSheets::Controller() const
{
    return const_cast<CZentrelView &>(m_view).Viewport().GetController();
}

bool CViewFormatSheets::Editable() const
{
    CZTController *controller = Controller();
    return controller && !controller->IsReadOnly();
}

bool CViewFormatSheets::Offered(const SheetAt &sheet) const
{
    IChartFormatSheets *sheets = Service();
    return sheets && sheets->Offers(sheet.first, sheet.second);
}

bool CViewFormatSheets::Open(const SFormatSheetRequest &request, bool selectToolFirst)
{
    IChartFormatSheets *sheets = Service();
    // A sheet the service does not show is not asked for (a posted command included), and
    // the tool stays as it is then.
    if (!sheets || !sheets->Offers(request.sheet, request.page))
        return false;
    if (selectToolFirst)
        ToSelectTool();
    return sheets->Open(m_view, request);
}

CViewFormatSheets::SheetAt CViewFormatSheets::SelectionSheet(int page) const
{
    const CZTSelection *selection = m_view.GetSelection();
    if (m_view.GetCurrentTool() == CT_LEGEND_ITEM)
        return {EFormatSheet::LegendKey, page};
    if (selection && selection->IsLegend() && selection->GetCount() == 1)
        return {EFormatSheet::Legend, kFirstPage};
    return {EFormatSheet::Box, page};
}

bool CViewFormatSheets::PropertiesSheet(SheetAt &sheet) const
{
    const CZTSelection *selection = m_view.GetSelection();
    const int tool = m_view.GetCurrentTool();
    if (tool != CT_SELECT) {
        if (tool == CT_FIELDS && !CXPropInfo::getGlobalPropInfo())
            return false;
        sheet = {selection && selection->HasPictureFields() ? EFormatSheet::Picture
                                                            : EFormatSheet::Format,
                 kFirstPage};
        return true;
    }
    if (!selection || !selection->IsShowSelection())
        return false;
    if (HoldsLines()) {
        sheet = {EFormatSheet::Line, kFirstPage};
        return true;
    }
    if (selection->AnalizeSelectionObjects(CZTSelection::amCommandFilter) == 0)
        return false;
    CZTElementList objects;
    selection->GetFreeObjects(objects);
    sheet = !selection->IsPositions() && IsOneLegend(objects)
                ? SheetAt{EFormatSheet::Legend, kFirstPage}
                : SelectionSheet(kFirstPage);
    return true;
}

void CViewFormatSheets::ToSelectTool()
{
    if (m_view.GetCurrentTool() != CT_SELECT)
        m_view.OnToolSwitch(CT_SELECT, 0);
}

bool CViewFormatSheets::HoldsLines() const
{
    const CZTSelection *selection = m_view.GetSelection();
    return selection && selection->IsShowSelection() &&
           (selection->IsConnectors() || selection->IsFreeLines() || selection->IsAuxLines());
}

bool CViewFormatSheets::FormatProperties()
{
    SheetAt sheet{EFormatSheet::Format, kFirstPage};
    return PropertiesSheet(sheet) && OpenAt(sheet);
}

bool CViewFormatSheets::FormatSelection(int page)
{
    return OpenAt(SelectionSheet(page));
}

bool CViewFormatSheets::OpenAt(const SheetAt &sheet)
{
    SFormatSheetRequest request{sheet.first, sheet.second};
    switch (sheet.first) {
    case EFormatSheet::Format: {
        XPtr<CFieldPropSelector> selector;
        if (m_view.GetCurrentTool() == CT_FIELDS) {
            selector = new CFieldPropSelector;
            request.selector = selector.Get();
        }
        return Open(request);
    }
    case EFormatSheet::Picture:
        return PictureProperties();
    case EFormatSheet::Line:
        request.flag = true;
        return Open(request);
    case EFormatSheet::Legend:
        return LegendProperties();
    case EFormatSheet::LegendKey: {
        CZTSelection *selection = m_view.GetSelection();
        auto *key = selection ? dynamic_cast<CZTLegendItem *>(selection->GetActiveElement())
                              : nullptr;
        if (key && key->GetZTLegend()) {
            CZTLegend *legend = key->GetZTLegend();
            const auto &keys = legend->GetLegendItemList();
            request.element = legend;
            request.item = long(std::find(keys.begin(), keys.end(), key) - keys.begin());
        }
        return Open(request);
    }
    default:
        return Open(request);
    }
}

bool CViewFormatSheets::CanFormatLegendKey() const
{
    const CZTSelection *selection = m_view.GetSelection();
    return m_view.GetCurrentTool() == CT_LEGEND_ITEM && selection &&
           dynamic_cast<CZTLegendItem *>(selection->GetActiveElement());
}

bool CViewFormatSheets::FormatLegendKey()
{
    return CanFormatLegendKey() && FormatSelection(kFirstPage);
}

bool CViewFormatSheets::FormatBox()
{
    return FormatSelection(kFirstPage);
}

bool CViewFormatSheets::FormatBoxLayout()
{
    return FormatSelection(kBoxLayoutPage);
}

bool CViewFormatSheets::FormatLine()
{
    return FormatLines(kFirstPage);
}

bool CViewFormatSheets::FormatLines(int page)
{
    ToSelectTool();
    return Open({EFormatSheet::Line, page, HoldsLines()});
}

bool CViewFormatSheets::CanShowProperties() const
{
    return const_cast<CZentrelView &>(m_view).Viewport().CanShowProperties() && Controller();
}

bool CViewFormatSheets::CanFormatLayout() const
{
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    CXPropCtgr *layout = catalogue ? catalogue->getPosLayoutCtgr() : nullptr;
    return !(layout && layout->isPassiveCategory()) && CanFormatBox();
}

bool CViewFormatSheets::CanFormatFields() const
{
    const CZTSelection *selection = m_view.GetSelection();
    return Editable() && selection && selection->IsPositions();
}

bool CViewFormatSheets::HasChart() const
{
    return m_view.GetXChart() && m_view.getXProject();
}

bool CViewFormatSheets::ChartEditable() const
{
    return m_view.GetModel() && m_view.GetXChart() &&
           !const_cast<CZentrelView &>(m_view).Viewport().IsChartReadOnly();
}

bool CViewFormatSheets::FormatFields()
{
    const CZTSelection *selection = m_view.GetSelection();
    const bool selectToolFirst =
        !selection || (selection->GetSelectionType() != CZTSelection::stFields &&
                       selection->GetSelectionType() != CZTSelection::stPictureFields);
    auto *project = dynamic_cast<XChProject *>(m_view.getXProject());
    XPtr<XIterator> definitions;
    if (project)
        project->GetFieldDefs(&definitions);
    for (XPtr<XObj> object; definitions && definitions->Next(object);) {
        XChFieldDef *definition = object ? object->AsFieldDef() : nullptr;
        if (definition && definition->FieldType() != kPictureFieldType) {
            SFormatSheetRequest request{EFormatSheet::Fields};
            request.item = definition->GetId();
            return Open(request, selectToolFirst);
        }
    }
    return false; // only pictures' definitions: nothing to show
}

bool CViewFormatSheets::PostReopenFieldSheet(CZentrelView &view)
{
    // The window notes the reopening queued (the note goes with the window): a burst of calls
    // opens the sheet once.
    static constexpr const char *kPending = "ztReopenFieldSheet";
    if (view.property(kPending).toBool())
        return true;
    view.setProperty(kPending, true);
    QPointer<CZentrelView> target(&view);
    const bool queued = QMetaObject::invokeMethod(
        &view,
        [target] {
            if (!target)
                return;
            target->setProperty(kPending, false);
            target->ViewCommands().OnCommand(nmCommand::kFormatFields);
        },
        Qt::QueuedConnection);
    if (!queued)
        view.setProperty(kPending, false);
    return queued;
}

bool CViewFormatSheets::RunChartSheet(int page)
{
    if (!m_view.getXSubchart())
        return false;
    return Open({EFormatSheet::Chart, page}, true);
}

bool CViewFormatSheets::CanShowLegend() const
{
    const CZTSelection *selection = m_view.GetSelection();
    if (!selection || !selection->IsShowSelection() || selection->IsPositions() || !Editable())
        return false;
    CZTElementList objects;
    selection->GetFreeObjects(objects);
    return OnlyLegend(objects) != nullptr;
}

bool CViewFormatSheets::LegendProperties()
{
    const CZTSelection *selection = m_view.GetSelection();
    CZTElementList objects;
    if (selection)
        selection->GetFreeObjects(objects);
    CZTLegend *legend = OnlyLegend(objects);
    if (!legend)
        return false;
    SFormatSheetRequest request{EFormatSheet::Legend};
    request.element = legend;
    return Open(request);
}

bool CViewFormatSheets::CanShowPicture() const
{
    const CZTSelection *selection = m_view.GetSelection();
    const int tool = m_view.GetCurrentTool();
    return selection && selection->IsShowSelection() &&
           (tool == CT_FIELDS || tool == CT_PICTURE_FIELD) && selection->HasPictureFields();
}

bool CViewFormatSheets::PictureProperties()
{
    return Open({EFormatSheet::Picture, kFirstPage, true});
}

bool CViewFormatSheets::CanEditSpacing() const
{
    CXPropInfo *catalogue = CXPropInfo::getGlobalPropInfo();
    CXPropCtgr *spacing = catalogue ? catalogue->getSpacingCtgr() : nullptr;
    return spacing && !spacing->isPassiveCategory() && !m_view.GetMasterPageMode();
}

bool CViewFormatSheets::EditSpacing()
{
    if (!CXPropInfo::getGlobalPropInfo())
        return false;
    return Open({EFormatSheet::Spacing});
}

XChPosition *CViewFormatSheets::GetCurrentPosition() const
{
    return CurrentPositionOf(m_view);
}

XChPosition *CViewFormatSheets::CurrentPositionOf(CZentrelView &view)
{
    CZentrelView &m_view = view;
    const CZTSelection *selection = m_view.GetSelection();
    if (selection && !selection->IsEmpty())
        if (auto *node = dynamic_cast<CZTGroupBox *>(*selection->GetSelectionList().begin());
            node && node->AsBox())
            return node->GetXPosition();
    IElementHost *chart = CControllerChart::Elements(&m_view);
    CZTGroupBox *first = chart ? chart->FindFirstOf(&FirstHitBox, 0, nullptr) : nullptr;
    return first ? first->GetXPosition() : nullptr;
}

bool CViewFormatSheets::ConditionalFormatting()
{
    if (!m_view.GetXChart() || !m_view.getXProject())
        return false;
    SFormatSheetRequest request{EFormatSheet::Conditional};
    request.position = GetCurrentPosition();
    return Open(request, true);
}

bool CViewFormatSheets::CanFormatBox() const
{
    if (!Editable())
        return false;
    const int tool = m_view.GetCurrentTool();
    const CZTSelection *selection = m_view.GetSelection();
    if (tool == CT_LEGEND_ITEM)
        return true;
    if (tool == CT_MRB_CHILD_BOX)
        return selection && !selection->IsEmpty();
    return tool == CT_SELECT && selection && selection->IsShowSelection() &&
           selection->AnalizeSelectionObjects(CZTSelection::amCommandFilter) != 0;
}

bool CViewFormatSheets::CanFormatLines() const
{
    return Editable() && m_view.GetCurrentTool() == CT_SELECT && HoldsLines();
}

void CViewFormatSheets::RegisterSheet(std::uint32_t id, bool (CViewFormatSheets::*run)(),
                                      bool (CViewFormatSheets::*rule)() const,
                                      std::function<bool(SheetAt &)> which)
{
    // Enabled when the rule allows it and the service shows the sheet it would open.
    const auto allowed = [this, rule, which] {
        SheetAt sheet{EFormatSheet::Format, kFirstPage};
        return Service() && (this->*rule)() && which(sheet) && Offered(sheet);
    };
    m_view.ViewCommands().Register(
        id,
        [this, run, rule](unsigned) {
            // A command its rule refuses is not carried out, even when it is posted (Open
            // refuses a sheet the service does not show).
            if ((this->*rule)())
                (this->*run)();
        },
        [allowed](CCmdUIState &state) { state.Enable(allowed()); });
}

void CViewFormatSheets::RegisterChartSheet(std::uint32_t id, int page)
{
    const auto allowed = [this, page] {
        return Service() && ChartEditable() && Offered({EFormatSheet::Chart, page});
    };
    m_view.ViewCommands().Register(
        id,
        [this, page](unsigned) {
            if (ChartEditable())
                RunChartSheet(page);
        },
        [allowed](CCmdUIState &state) { state.Enable(allowed()); });
}

void CViewFormatSheets::Register()
{
    using Self = CViewFormatSheets;
    const auto fixed = [](EFormatSheet kind, int page = kFirstPage) {
        return [kind, page](SheetAt &sheet) {
            sheet = {kind, page};
            return true;
        };
    };
    const auto selection = [this](int page) {
        return [this, page](SheetAt &sheet) {
            sheet = SelectionSheet(page);
            return true;
        };
    };
    RegisterSheet(nmCommand::kFormatProperties, &Self::FormatProperties, &Self::CanShowProperties,
                  [this](SheetAt &sheet) { return PropertiesSheet(sheet); });
    RegisterSheet(nmCommand::kBoxProperties, &Self::FormatBox, &Self::CanFormatBox,
                  selection(kFirstPage));
    RegisterSheet(nmCommand::kFormatLayout, &Self::FormatBoxLayout, &Self::CanFormatLayout,
                  selection(kBoxLayoutPage));
    RegisterSheet(nmCommand::kLineProperties, &Self::FormatLine, &Self::CanFormatLines,
                  fixed(EFormatSheet::Line));
    RegisterSheet(nmCommand::kFormatFields, &Self::FormatFields, &Self::CanFormatFields,
                  fixed(EFormatSheet::Fields));
    RegisterSheet(nmCommand::kLegendProperties, &Self::LegendProperties, &Self::CanShowLegend,
                  fixed(EFormatSheet::Legend));
    RegisterSheet(nmCommand::kFormatLegendKey, &Self::FormatLegendKey, &Self::CanFormatLegendKey,
                  fixed(EFormatSheet::LegendKey));
    RegisterSheet(nmCommand::kPictureProperties, &Self::PictureProperties, &Self::CanShowPicture,
                  fixed(EFormatSheet::Picture));
    RegisterSheet(nmCommand::kChartSpacing, &Self::EditSpacing, &Self::CanEditSpacing,
                  fixed(EFormatSheet::Spacing));
    RegisterSheet(nmCommand::kConditionalFormatting, &Self::ConditionalFormatting,
                  &Self::HasChart, fixed(EFormatSheet::Conditional));
    for (const auto &[id, page] : {std::pair{nmCommand::kChartPropertiesDialog, 0},
                                   std::pair{nmCommand::kChartProperties, 0},
                                   std::pair{nmCommand::kChartBorder, 1},
                                   std::pair{nmCommand::kChartShadow, 3},
                                   std::pair{nmCommand::kChartOrientation, 13},
                                   std::pair{nmCommand::kChartSubChartArrows, 14},
                                   std::pair{nmCommand::kChartAdvanced, 15},
                                   std::pair{nmCommand::kChartColorAndLines, 16}})
        RegisterChartSheet(id, page);
}

} // namespace kvx
