#include "ZentrelClient/View/SelectTextObjects.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/App/FreeTextFit.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Tessarin/RichText/RichHelper.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Model/ResultCode.h"
#include "ZentrelClient/Model/PlainTextLooks.h"
#include "ZentrelClient/Model/XPropList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Texts/TextObjectTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <vector>

namespace kvx {
namespace {

/// The views redraw the changed free text and lay it out again.
constexpr int kTextObjectsHint = 6;
/// How far right of and below the view's top-left corner a new field goes, in inches.
constexpr double kTextObjectsInset = 0.25;
/// The new free text's first size, in inches, before it is fitted to its field.
constexpr double kTextObjectsFirstSize = 0.1;

} // namespace

CSelectTextObjects::CSelectTextObjects(CZentrelView &view)
    : m_view(view)
{}

CZTModel *CSelectTextObjects::Model() const
{
    return m_view.GetModel();
}

bool CSelectTextObjects::TakesChanges() const
{
    CZTModel *model = Model();
    return model && model->GetProject() && !model->IsReadOnly() && m_view.GetTessarin() &&
           m_view.GetXSubChart() && !m_view.Viewport().IsChartReadOnly();
}

bool CSelectTextObjects::CanInsertAutoText(int field) const
{
    if (!IsAutoTextTag(field) || !TakesChanges())
        return false;
    // A field without a value for the sub-chart shown would make a text the user cannot see.
    QString value;
    GetTagValue(EAutoTextTag(field), value, 0, m_view.GetXSubChart());
    return !value.isEmpty();
}

bool CSelectTextObjects::InsertAutoText(int field)
{
    if (!CanInsertAutoText(field))
        return false;
    CZTModel *model = Model();
    XPropAuto<CTextStyleProp> defaults(CTextStyle::AllMembers);
    if (CDataUnknown *project = model->GetProject()->AsDataUnknown())
        project->GetProp(&defaults, false);
    QString rich;
    GetTagString(EAutoTextTag(field), rich);
    QString format;
    GetDefaultTagFormatString(EAutoTextTag(field), format);
    rich += format;
    CRichHelper::ConvertTextToRTF(rich, defaults);
    XVariant text;
    text.SetText(rich);

    // The view's top-left corner, never above or left of the page's.
    CDPoint corner(0.0, 0.0);
    m_view.DPtoABS(corner);
    const double left = std::max(0.0, corner.x) + kTextObjectsInset;
    const double top = std::max(0.0, corner.y) + kTextObjectsInset;
    CPlainTextLooks looks(
        CDRect(left, top, left + kTextObjectsFirstSize, top + kTextObjectsFirstSize));
    CXPropList &list = looks.List();

    XChSubChart *subChart = m_view.GetXSubChart();
    XObj *object = nullptr;
    {
        CZTViewUpdator updator(&m_view);
        CZTTransaction step(model, nmTextObjectText::text(nmTextObjectText::kInsertAutoText),
                            &m_view);
        bool made = model->InsertFloatingObject(&list, subChart, &m_view, 0);
        object = made ? static_cast<XObj *>(model->GetLastFloatingObject()) : nullptr;
        made = object && model->ChangeContents(text, object, kTextObjectsHint, &m_view);
        if (made) {
            CorrectFreeTextSize(object, subChart); // fitted to its field, a part of the step
            made = model->RebindObject(object, m_view.GetTessarin());
        }
        if (!made) {
            step.Cancel();
            model->SetLastFloatingObject(nullptr);
            return false;
        }
        if (IsFailureCode(step.End()))
            return false;
    }
    // The new text becomes the active element, alone.
    if (IElementHost *chart = CControllerChart::Elements(&m_view))
        if (CZTElement *element = CChartFinder(*chart).Find(object, false))
            m_view.SetActiveElement(element, true, true, true, true);
    return true;
}

XObj *CSelectTextObjects::DateText(CZTElement *element, QString &rtf)
{
    auto *box = dynamic_cast<CZTFreeObjBox *>(element);
    CDrawing *drawing = box ? box->GetXFreeObject() : nullptr;
    if (!drawing || !CDrawing::IsTextKind(drawing->Type()) ||
        drawing->Type() == CDrawing::typeComment)
        return nullptr;
    CDataUnknown *data = drawing->AsDataUnknown();
    XVariant value;
    if (!data || !data->GetValue(value) || value.GetKind() != xvText)
        return nullptr;
    rtf = value.GetText();
    return CRichHelper::IsRTFTextContainsDateTags(rtf) ? static_cast<XObj *>(drawing) : nullptr;
}

bool CSelectTextObjects::CanFormatDate() const
{
    const CZTSelection *selection = m_view.GetSelection();
    QString rtf;
    return TakesChanges() && selection && DateText(selection->GetActiveElement(), rtf);
}

bool CSelectTextObjects::FormatDate()
{
    const CZTSelection *selection = m_view.GetSelection();
    QString rtf;
    if (!TakesChanges() || !selection || !DateText(selection->GetActiveElement(), rtf))
        return false;
    std::uint16_t format = 0;
    CRichHelper::GetFirstDateFormat(rtf, format);
    XProject *project = m_view.getXProject();
    XIFHolder *host = project ? project->GetHolder() : nullptr;
    const CHFTarget *today = GetTag(attToday);
    unsigned short chosen = format;
    if (!today || !today->FormatTag(chosen, host ? host->getApp() : nullptr))
        return false; // cancelled

    // The selected free texts with date fields, gathered before the step changes the chart.
    std::vector<std::pair<XObj *, QString>> texts;
    for (CZTElement *element : selection->GetSelectionList()) {
        QString text;
        if (XObj *drawing = DateText(element, text))
            texts.emplace_back(drawing, text);
    }
    CZTModel *model = Model();
    CZTViewUpdator updator(&m_view);
    CZTTransaction step(model, nmTextObjectText::text(nmTextObjectText::kChangeDateFormat),
                        &m_view);
    for (auto &[drawing, text] : texts) {
        if (!CRichHelper::FormatDateTags(text, chosen))
            continue;
        XVariant value;
        value.SetText(text);
        if (!model->ChangeContents(value, drawing, kTextObjectsHint, &m_view)) {
            step.Cancel();
            return false;
        }
    }
    return !IsFailureCode(step.End());
}

} // namespace kvx
