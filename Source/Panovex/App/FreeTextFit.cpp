#include "Panovex/App/FreeTextFit.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Gdi/Geometry.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/Views/ChartUnits.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <QtCore/QString>

namespace kvx {

namespace {

/// The drawing kinds whose rectangle follows their text: free text, label, date.
bool fitsItsTextFreeTextFit(std::int32_t kind)
{
    return kind == 3 || kind == 4 || kind == 5;
}

int pixelsOfFreeTextFit(double inches, int resolution)
{
    return static_cast<int>(inches * resolution + 0.5);
}

} // namespace

bool CorrectFreeTextSize(XObj *drawing, XChSubChart *subChart)
{
    (void)subChart; // a drawing's text is the same in every sub-chart
    CDataUnknown *data = drawing ? drawing->AsDataUnknown() : nullptr;
    auto *object = dynamic_cast<XObject *>(drawing);
    XProject *project = object ? object->GetProject() : nullptr;
    if (!data || !project)
        return false;

    constexpr std::int32_t rectMembers =
        CDrawingStyle::mLeft | CDrawingStyle::mTop | CDrawingStyle::mRight | CDrawingStyle::mBottom;
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | rectMembers);
    if (!data->GetProp(&style, false) || !(style.GetMembers() & CDrawingStyle::mKind) ||
        !fitsItsTextFreeTextFit(style.m_kind))
        return false;

    QString text;
    XVariant value;
    if (data->GetValue(value) && value.GetKind() == xvText)
        text = value.GetText();
    XPropAuto<CTextStyleProp> textStyle(CTextStyle::AllMembers);
    data->GetProp(&textStyle, false);

    const zt::platform::Size resolution = CChartUnits::GetDCResolution();
    if (resolution.cx <= 0 || resolution.cy <= 0)
        return false;
    const CDRect &rect = style.m_rect;
    const zt::platform::Size box{pixelsOfFreeTextFit(rect.right - rect.left, resolution.cx),
                                 pixelsOfFreeTextFit(rect.bottom - rect.top, resolution.cy)};
    zt::platform::Size needed{0, 0};
    if (!CRichHelper::GetRTFSize(textStyle, text, box, needed))
        return false;
    const double width = static_cast<double>(needed.cx) / resolution.cx;
    const double height = static_cast<double>(needed.cy) / resolution.cy;
    if (width <= 0.0 || height <= 0.0)
        return false;
    style.m_rect.right = rect.left + width;
    style.m_rect.bottom = rect.top + height;
    style.SetMembers(rectMembers);
    CZTEditStep step(project, EZTEditAction::FitText, drawing);
    step.Execute(XCommand::ForValue(drawing, &style));
    return true;
}

} // namespace kvx
