#include "Corvalin/Drawings/DrawingLabels.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/DrawingStyle.h"

namespace kvx::drawing_labels {

CDrawing *FirstLabelOf(CDataUnknown *object)
{
    auto *list = ExactCast<CDrawingBind>(object);
    return list ? list->FirstBoundOfType(CDrawing::typeLineLabel) : nullptr;
}

CDrawing *CreateLabel(CDataUnknown *object, CDrawing::EBinding binding, CDataUnknown *chart)
{
    CProjectServices *project = ProjectOf(chart);
    if (!project || !object)
        return nullptr;
    CDataFactory *factory = &project->Factory();
    CDoingScope step(project);
    XPtr<CDataUnknown> made =
        factory->CreateObject(chart, ciDrawing, factory->NextId(ciDrawing), nullptr);
    CDrawing *label = made ? made->AsDrawing() : nullptr;
    if (!label)
        return nullptr;
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mAnchor);
    style.m_kind = CDrawing::typeLineLabel;
    style.m_anchorMode = binding;
    style.m_anchor = XPtr<XObj>(static_cast<XDataUnknown *>(object));
    label->SetProp(&style);
    if (label->Anchor() != object) {
        factory->DeleteObject(label); // a label bound to nothing would float on the page
        return nullptr;
    }
    return label;
}

void DeleteLabel(CDrawing *label)
{
    CProjectServices *project = ProjectOf(label);
    if (!project)
        return;
    CDoingScope step(project);
    project->Factory().DeleteObject(label);
}

QString LabelText(CDrawing *label)
{
    XVariant value;
    if (label && label->GetValue(value) && value.GetKind() == xvText)
        return value.GetText();
    return {};
}

void SetLabelText(CDrawing *label, const QString &text)
{
    CProjectServices *project = ProjectOf(label);
    if (!project)
        return;
    CDoingScope step(project);
    XVariant value;
    value.SetText(text);
    label->SetValue(value);
}

} // namespace kvx::drawing_labels
