#include "TessarinEdit/Editors/ZTFreeTextEditor.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtGui/QTextDocument>

namespace kvx {

CZTFreeTextEditor::CZTFreeTextEditor(CZTElement *element, CZTView *view)
    : CZTRichEditor(element, view)
{
    ReadDrawing(zrePageBackground, true);
    m_specialKeys |= eskTab;
}

CZTFreeTextEditor::~CZTFreeTextEditor()
{
    if (m_view && m_view->GetEditElem() == m_element)
        m_view->SetEditElem(nullptr, zreNone);
}

CDrawing *CZTFreeTextEditor::Drawing() const
{
    auto *object = dynamic_cast<CZTFreeObj *>(m_element);
    return object ? object->GetXFreeObject() : nullptr;
}

void CZTFreeTextEditor::ReadDrawing(int exclusion, bool lineLabelGrows)
{
    CDrawing *drawing = Drawing();
    if (!drawing)
        return;
    XVariant value;
    if (drawing->GetValue(value) && value.GetKind() == xvText)
        m_initialText = value.GetText();
    m_textKind = tkRich;
    m_textStyle = CTextStyle(CTextStyle::AllMembers);
    drawing->GetTextStyle(m_textStyle);
    CDrawingStyle size(CDrawingStyle::mFlag2);
    m_autoWidth = drawing->GetDrawingStyle(size) && (size.m_members & CDrawingStyle::mFlag2) &&
                  size.m_flag2 == 1;
    if (lineLabelGrows && m_initialText.isEmpty() && m_element->GetType() == zteLineLabel)
        m_autoWidth = true;
    m_textShadow = CShadowStyle(CShadowStyle::AllMembers);
    drawing->GetTextShadowStyle(m_textShadow);
    CBoxStyle fill(CBoxStyle::mBackground);
    const int kind = drawing->GetBoxStyle(fill) && (fill.m_members & CBoxStyle::mBackground)
                         ? fill.m_background.m_type
                         : bkTransparent;
    m_opaque = kind == bkSimple;
    if (m_opaque)
        m_backgroundColor = fill.m_background.m_color & 0xFFFFFF;
    if (m_view)
        m_view->SetEditElem(m_element, !m_opaque && kind != bkTransparent
                                           ? ZTEditRenderExclude(exclusion)
                                           : zreNone);
    m_growthAnchor = gaRight;
}

bool CZTFreeTextEditor::OnSpecialKey(ESpecialKey key)
{
    if (key == eskTab) {
        if (m_owner)
            m_owner->EditNextItem(true);
        return true;
    }
    return CZTRichEditor::OnSpecialKey(key);
}

bool CZTFreeTextEditor::WriteText()
{
    CXRichEdit *control = GetRichControl();
    CDrawing *drawing = Drawing();
    if (!drawing)
        return false;
    QString rtf;
    control->GetRTFText(rtf);
    XPropAuto<CTextStyleProp> style(CTextStyle::mAlignment | CTextStyle::mWordWrap);
    control->GetTextStyle(style, false);
    CTextStyle own(CTextStyle::mAlignment | CTextStyle::mWordWrap);
    drawing->GetBaseTextStyle(own);
    if (style.m_alignment != own.m_alignment || style.m_wordWrap != own.m_wordWrap)
        m_owner->ApplyProperty(&style, drawing);
    XVariant value;
    value.SetText(rtf);
    m_owner->ApplyValue(value, drawing);
    return true;
}

void CZTFreeTextEditor::LayOutAgain()
{
    if (auto *box = dynamic_cast<CZTFreeObjBox *>(m_element))
        box->PostEditLayout(m_view);
}

bool CZTFreeTextEditor::Update()
{
    CZTEditor::Update();
    CXRichEdit *control = GetRichControl();
    if (control && control->document()->isModified() && m_owner && m_element)
        return WriteText();
    if (!m_firstResizePending)
        LayOutAgain();
    return false;
}

} // namespace kvx
