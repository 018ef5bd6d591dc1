#include "TessarinEdit/Editors/ZTLegendItemEditor.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Platform/Gdi/LogFont.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/FreeObjects/ZTLegend.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>

#include <cstdlib>

namespace kvx {

namespace {

/// The fill kind of a box style that `read` says was read; 0 when it gives none.
int legendEditorFill(bool read, const CBoxStyle &fill, CBackground &out)
{
    if (!read || !(fill.m_members & CBoxStyle::mBackground))
        return bkTransparent;
    out = fill.m_background;
    return out.m_type;
}

bool legendEditorSameStyle(const CTextStyle &a, const CTextStyle &b)
{
    zt::platform::LogFontW fa = a.m_font;
    zt::platform::LogFontW fb = b.m_font;
    fa.lfHeight = std::abs(fa.lfHeight);
    fb.lfHeight = std::abs(fb.lfHeight);
    return zt::platform::writeLogFont(fa) == zt::platform::writeLogFont(fb) &&
           a.m_color == b.m_color && a.m_alignment == b.m_alignment &&
           a.m_wordWrap == b.m_wordWrap;
}

} // namespace

CZTLegendItemEditor::CZTLegendItemEditor(CZTElement *element, CZTView *view)
    : CZTRichEditor(element, view)
{
    CZTLegendItem *item = Item();
    XChDrawingLegendItem *entry = item ? item->GetEntry() : nullptr;
    if (!entry)
        return;
    XVariant value;
    entry->GetDisplayText(value);
    if (value.GetKind() == xvText)
        m_initialText = value.GetText();
    CDrawingLegendItemStyle itemStyle(CDrawingLegendItemStyle::AllMembers);
    if (entry->GetStyle(itemStyle) && (itemStyle.m_members & CDrawingLegendItemStyle::mFlags) &&
        (itemStyle.m_flags & CDrawingLegendItemStyle::editorFlag))
        m_readOnly = true;
    m_textKind = tkPlain;
    m_textStyle = CTextStyle(CTextStyle::AllMembers);
    entry->GetTextStyle(m_textStyle);
    m_textShadow = CShadowStyle(CShadowStyle::AllMembers);
    entry->GetTextShadowStyle(m_textShadow);

    // The legend's fill, else the sub-chart's, else white.
    CZTLegend *legend = item->GetZTLegend();
    CDrawing *legendDrawing = legend ? legend->GetXFreeObject() : nullptr;
    CBackground fill;
    CBoxStyle own(CBoxStyle::mBackground);
    int kind = legendDrawing ? legendEditorFill(legendDrawing->GetBoxStyle(own), own, fill)
                             : bkTransparent;
    const int legendKind = kind;
    if (kind == bkTransparent) {
        CTessarin *chart = view ? view->GetTessarin() : nullptr;
        auto *subChart = dynamic_cast<CSubChart *>(chart ? chart->GetXSubChart() : nullptr);
        CBoxStyle page(CBoxStyle::mBackground);
        if (subChart)
            kind = legendEditorFill(subChart->GetBoxStyle(page), page, fill);
    }
    m_opaque = kind == bkSimple || kind == bkTransparent;
    m_backgroundColor = kind == bkSimple ? fill.m_color & 0xFFFFFF : 0xFFFFFF;
    if (m_view)
        m_view->SetEditElem(m_element, !m_opaque && legendKind != bkTransparent ? zrePageBackground
                                                                                : zreNone);
    m_specialKeys |= eskEnter | eskDown | eskUp | eskEscape | eskTab;
    m_autoWidth = true;
    m_resized = false;
    m_richAllowed = false;
    m_growthAnchor = gaRight;
}

CZTLegendItemEditor::~CZTLegendItemEditor()
{
    if (m_view && m_view->GetEditElem() == m_element)
        m_view->SetEditElem(nullptr, zreNone);
}

CZTLegendItem *CZTLegendItemEditor::Item() const
{
    return dynamic_cast<CZTLegendItem *>(m_element);
}

bool CZTLegendItemEditor::OnSpecialKey(ESpecialKey key)
{
    if (key == eskEscape)
        return CZTRichEditor::OnSpecialKey(key);
    if (!m_owner)
        return false;
    const bool ctrlOrShift =
        QGuiApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    switch (key) {
    case eskTab:
        if (ctrlOrShift)
            m_owner->EditPreviousItem();
        else
            m_owner->EditNextItem(true);
        return true;
    case eskEnter:
    case eskDown:
        m_owner->EditNextItem(false);
        return true;
    case eskUp:
        m_owner->EditPreviousItem();
        return true;
    default:
        return false;
    }
}

void CZTLegendItemEditor::OnChangeText(bool)
{
    CXRichEdit *control = GetRichControl();
    if (!control)
        return;
    control->RequestResize();
    if (m_opaque)
        control->repaint();
}

bool CZTLegendItemEditor::Update()
{
    CZTEditor::Update();
    CXRichEdit *control = GetRichControl();
    CZTLegendItem *item = Item();
    if (control && control->document()->isModified() && m_owner && item) {
        // The text belongs to the item's own entry. (The drawing an item element holds is its
        // legend's: writing the item's text or a drawing kind there would overwrite the
        // legend box itself.)
        XChDrawingLegendItem *entry = item->GetEntry();
        if (!entry)
            return false;
        QString text;
        control->GetText(text, true);
        XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
        control->GetTextStyle(style, true);
        CTextStyle own(CTextStyle::AllMembers);
        entry->GetTextStyle(own);
        if (!legendEditorSameStyle(style, own))
            m_owner->ApplyProperty(&style, entry);
        XVariant value;
        value.SetText(text);
        m_owner->ApplyValue(value, entry);
        return true;
    }
    if (m_firstResizePending)
        return false;
    if (CZTLegend *legend = item ? item->GetZTLegend() : nullptr) {
        SetEditElement(legend);
        legend->PostEditLayout(m_view);
    }
    return false;
}

} // namespace kvx
