#include "TessarinEdit/Editors/ZTTitleEditor.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/EngineStrings.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTElement.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtGui/QTextDocument>

namespace kvx {

CZTTitleEditor::CZTTitleEditor(CZTElement *element, CZTView *view)
    : CZTRichEditor(element, view)
{
    auto *title = dynamic_cast<XChSubTitle *>(element ? element->GetXObj() : nullptr);
    if (!title)
        return;
    XVariant value;
    if (CDataUnknown *data = title->AsDataUnknown(); data && data->GetValue(value) &&
                                                     value.GetKind() == xvText)
        m_initialText = value.GetText();
    m_textStyle = CTextStyle(CTextStyle::AllMembers);
    title->GetTextStyle(m_textStyle);
    m_textShadow = CShadowStyle(CShadowStyle::AllMembers);
    title->GetShadowStyle(m_textShadow);
    m_textKind = tkRich;
    // The sub-chart's fill: a colour is drawn behind the text, another fill shows through,
    // none is white.
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    auto *subChart = dynamic_cast<CSubChart *>(chart ? chart->GetXSubChart() : nullptr);
    CBoxStyle fill(CBoxStyle::mBackground);
    const bool hasFill = subChart && subChart->GetBoxStyle(fill) &&
                         (fill.m_members & CBoxStyle::mBackground);
    const int kind = hasFill ? fill.m_background.m_type : bkTransparent;
    m_opaque = kind == bkSimple || kind == bkTransparent;
    m_backgroundColor = kind == bkSimple ? fill.m_background.m_color & 0xFFFFFF : 0xFFFFFF;
    m_richAllowed = true;
    m_specialKeys |= eskTab;
}

CZTTitleEditor::~CZTTitleEditor() = default;

bool CZTTitleEditor::IsNewTitlePlaceholder(const QString &text) const
{
    return text == EngineString(etNewChartTitle);
}

bool CZTTitleEditor::OnSpecialKey(ESpecialKey key)
{
    if (key == eskTab) {
        if (m_owner)
            m_owner->EditNextItem(true);
        return true;
    }
    return CZTRichEditor::OnSpecialKey(key);
}

bool CZTTitleEditor::Update()
{
    CZTEditor::Update();
    CXRichEdit *control = GetRichControl();
    XObj *object = m_element ? m_element->GetXObj() : nullptr;
    if (!control || !control->document()->isModified() || !m_owner || !m_element ||
        !dynamic_cast<XChSubTitle *>(object))
        return false;
    XPropAuto<CTextStyleProp> style(CTextStyle::mAlignment | CTextStyle::mWordWrap);
    control->GetTextStyle(style, false);
    const bool styleChanged =
        style.m_alignment != m_textStyle.m_alignment || style.m_wordWrap != m_textStyle.m_wordWrap;
    QString rtf;
    control->GetRTFText(rtf);
    const bool textChanged = rtf != m_initialText;
    if (styleChanged)
        m_owner->ApplyProperty(&style, object);
    if (textChanged) {
        XVariant value;
        value.SetText(rtf);
        m_owner->ApplyValue(value, object);
    }
    return true;
}

} // namespace kvx
