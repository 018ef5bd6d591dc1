#include "TessarinEdit/Editors/ZTFieldRichEditor.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/Gdi/LogFont.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/RichText/AuxRichEdit.h"
#include "Tessarin/RichText/RichHelper.h"
#include "TessarinEdit/Editors/FieldEditLayout.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/Validators/SmartEditValidator.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"
#include "TessarinEdit/Validators/ZTFieldValidatorFactory.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "TessarinEdit/XEmptyFieldRichEdit.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace kvx {

namespace {

/// Two text styles are the same where the chart draws them: the font (its height by size),
/// the colour, the alignment and the word wrap.
bool fieldEditorSameStyle(const CTextStyle &a, const CTextStyle &b)
{
    zt::platform::LogFontW fa = a.m_font;
    zt::platform::LogFontW fb = b.m_font;
    fa.lfHeight = std::abs(fa.lfHeight);
    fb.lfHeight = std::abs(fb.lfHeight);
    return zt::platform::writeLogFont(fa) == zt::platform::writeLogFont(fb) && a.m_color == b.m_color && a.m_alignment == b.m_alignment &&
           a.m_wordWrap == b.m_wordWrap;
}

} // namespace

CZTFieldRichEditor::CZTFieldRichEditor(CZTElement *element, CZTView *view)
    : CZTRichEditor(element, view)
    , m_editLayout(std::make_unique<CFieldEditLayout>())
{
    Construct(false);
}

CZTFieldRichEditor::CZTFieldRichEditor(CZTElement *element, CZTView *view, bool smart)
    : CZTRichEditor(element, view)
    , m_editLayout(std::make_unique<CFieldEditLayout>())
{
    Construct(smart);
}

XIFHolder *CZTFieldRichEditor::HostOf() const
{
    XProject *project = m_view ? m_view->getXProject() : nullptr;
    return project ? project->GetHolder() : nullptr;
}

void CZTFieldRichEditor::Construct(bool smart)
{
    const int type = m_element ? m_element->GetType() : 0;
    if (type != zteLabel && type != zteField)
        return;
    m_label = static_cast<CZTLabel *>(m_element);
    m_isLabel = type == zteLabel;
    auto *fieldElement = m_isLabel ? nullptr : static_cast<CZTField *>(m_label);
    m_field = fieldElement ? fieldElement->GetXField() : nullptr;

    m_textStyle = CTextStyle(CTextStyle::AllMembers);
    m_label->GetTextStyle(m_textStyle);
    // The copy of the box's layout the cell's looks are edited in, and the cell's fill.
    m_box = m_label->GetZTBox();
    CBackground fill;
    const bool cellFill = m_editLayout->Make(m_label, m_box) && m_editLayout->GetBackground(fill);
    m_textShadow = CShadowStyle(CShadowStyle::AllMembers);
    m_label->GetTextShadow(m_textShadow);
    m_textKind = fieldElement && fieldElement->GetFieldType() == CZTField::ftPicture ? tkPicture
                                                                                       : tkPlain;
    if (fieldElement)
        m_validator = smart ? new CSmartEditValidator(fieldElement->GetFieldValueText(true))
                            : CreateFieldValidator(m_field, HostOf());
    if (m_validator) {
        m_validator->GetInitialText(m_initialText);
    } else if (m_isLabel) {
        if (kvxl6::ILSItem *item = m_label->GetLSItem6())
            item->GetCaption(m_initialText);
        m_label->GetLabelText(m_initialText);
    } else if (fieldElement) {
        m_initialText = fieldElement->GetFieldValueText(true);
    }

    // Background: the cell's fill, else the box's behind a label inside the box; none above
    // or below it.
    if (m_label->IsAboveOrBelow()) {
        fill = CBackground();
    } else if ((!cellFill || fill.m_type == bkTransparent) && m_box && m_box->BoxIsFilled()) {
        CTessarin *chart = m_view ? m_view->GetTessarin() : nullptr;
        const bool rules = chart && chart->Flags().IsCondFormInUse();
        CZTBox *holder = m_box;
        if (m_box->IsMRBInnerBox())
            if (CZTBox *head = static_cast<CZTMRBInnerBox *>(m_box)->GetMRBHeadBox())
                holder = head;
        if (auto *position = dynamic_cast<CPosition *>(holder->GetRecord())) {
            CBoxStyle style(CBoxStyle::mBackground);
            if (position->GetBoxStyle(style, rules) && (style.m_members & CBoxStyle::mBackground))
                fill = style.m_background;
        }
    }
    m_opaque = fill.m_type == bkSimple;
    if (m_opaque)
        m_backgroundColor = fill.m_color & 0xFFFFFF;
    if (m_view)
        m_view->SetEditElem(m_element, !m_opaque && fill.m_type != bkTransparent ? zreAllPainting
                                                                                 : zreNone);
    m_resized = false;
    m_specialKeys |= eskEnter | eskDown | eskUp | eskEscape | eskTab;
    m_richAllowed = false;
    CFieldDef *definition = CZTEditFieldValidator::DefinitionOf(m_field);
    m_readOnly = m_isLabel ||
                 (definition && definition->GetKind() == CZTEditFieldValidator::formulaKind);
    if (m_box)
        m_box->SetEditMode(true);
    SetEditItem(true);
    m_showOnCreate = false;
}

CZTFieldRichEditor::~CZTFieldRichEditor()
{
    if (m_view && m_view->GetEditElem() == m_element)
        m_view->SetEditElem(nullptr, zreNone);
    delete m_placeholder.data();
    m_placeholder = nullptr;
}

CXEmptyFieldRichEdit *CZTFieldRichEditor::GetPlaceholder() const
{
    return m_placeholder.data();
}

void CZTFieldRichEditor::InvalidateBox()
{
    if (!m_box || !m_view)
        return;
    const zt::platform::Rect r = static_cast<IZTEditView *>(m_view)->ABStoDP(m_box->GetDrawRect());
    m_view->viewport()->update(QRect(QPoint(r.left - 2, r.top - 2),
                                     QSize(int(r.width()) + 4, int(r.height()) + 4)));
}

void CZTFieldRichEditor::PreCreateControlWindow()
{
    InvalidateBox();
    QWidget *parent = m_view ? m_view->viewport() : nullptr;
    m_placeholder = new CXEmptyFieldRichEdit(this, parent);
    m_placeholder->CreateExSimple(0, CAuxRichEditWnd::ES_AUTOHSCROLL, m_controlRect, parent, -1);
    const QString name =
        m_isLabel ? QString() : static_cast<CZTField *>(m_label)->GetFieldName();
    m_placeholder->SetText(QStringLiteral("<%1>").arg(name));
    m_placeholder->SetTextStyle(m_textStyle);
    m_placeholder->document()->setDocumentMargin(0);
    m_placeholder->SetSel(0, -1);
    ApplyBackground(m_placeholder.data());
    m_placeholder->hide();
}

void CZTFieldRichEditor::ShowPlaceholderSized()
{
    if (!m_placeholder)
        return;
    m_placeholder->RequestResize();
    m_placeholder->show();
}

void CZTFieldRichEditor::PostCreateControlWindow()
{
    if (!m_control)
        return;
    if (!m_initialText.isEmpty() || m_startCharSent) {
        m_emptyMode = false;
        m_control->show();
        return;
    }
    m_emptyMode = true;
    ShowPlaceholderSized();
    m_control->hide();
}

void CZTFieldRichEditor::OnChangeText(bool nowEmpty)
{
    if (nowEmpty == m_emptyMode || !m_control || !m_placeholder)
        return;
    m_emptyMode = nowEmpty;
    if (nowEmpty) {
        m_control->hide();
        ShowPlaceholderSized();
        if (m_opaque)
            m_placeholder->repaint();
    } else {
        GetRichControl()->RequestResize();
        m_placeholder->hide();
        m_control->show();
        if (m_opaque)
            m_control->repaint();
    }
}

QWidget *CZTFieldRichEditor::VisibleWindow() const
{
    if (m_emptyMode && m_placeholder)
        return m_placeholder.data();
    return m_control.data();
}

QWidget *CZTFieldRichEditor::HiddenWindow() const
{
    if (m_emptyMode)
        return m_control.data();
    return m_placeholder.data();
}

void CZTFieldRichEditor::OnRequestResize(const QRect &requested, QWidget *window)
{
    QWidget *visible = VisibleWindow();
    if (!visible || window != visible)
        return;
    ResizeTo(requested, visible);
    if (QWidget *other = HiddenWindow())
        other->setGeometry(visible->geometry());
}

void CZTFieldRichEditor::AdjustEditor()
{
    QWidget *visible = VisibleWindow();
    if (!visible)
        return;
    AdjustWindow(visible);
    if (QWidget *other = HiddenWindow())
        other->setGeometry(visible->geometry());
}

void CZTFieldRichEditor::SetTextStyle(const CTextStyle &style, bool selectionOnly)
{
    CZTRichEditor::SetTextStyle(style, selectionOnly);
    if (!m_placeholder)
        return;
    if (m_emptyMode)
        m_placeholder->LockUpdate();
    m_placeholder->SetTextStyle(style);
    if (m_emptyMode) {
        m_placeholder->UnlockUpdate();
        m_placeholder->RequestResize();
    }
}

bool CZTFieldRichEditor::IsEditorActive()
{
    return m_control != nullptr;
}

void CZTFieldRichEditor::SetEditItem(bool editing)
{
    if (m_label)
        m_label->SetEditItem(editing ? m_editLayout->GetItem() : nullptr);
}

bool CZTFieldRichEditor::HasEditLayout() const
{
    return m_editLayout->HasItem();
}

void CZTFieldRichEditor::GetFieldBackground(CBackground &fill)
{
    m_editLayout->GetBackground(fill);
}

void CZTFieldRichEditor::SetFieldBackground(const CBackground &fill)
{
    if (!m_editLayout->HasItem())
        return;
    m_fillChanged = true;
    m_editLayout->SetBackground(fill);
    UpdateBoxArea(false);
    UpdateBackgroundColor();
}

bool CZTFieldRichEditor::GetSetFieldBorder(CBoxStyle &style, int edge, bool get)
{
    if (!m_editLayout->HasItem())
        return false;
    if (!get)
        m_borderChanged = true;
    return m_editLayout->GetSetBorder(style, edge, get);
}

void CZTFieldRichEditor::UpdateBoxArea(bool relayout)
{
    if (!m_view || !m_box)
        return;
    CZTViewUpdator update(m_view);
    if (relayout) {
        CDRect rect;
        if (m_label)
            m_label->GetEditRect(rect);
        auto *field = m_isLabel ? nullptr : static_cast<CZTField *>(m_label);
        m_box->SetEditLayout(m_view, field, rect, true, m_editLayout->GetLayout());
    }
    InvalidateBox();
}

void CZTFieldRichEditor::UpdateBackgroundColor()
{
    CBackground fill;
    if (!m_editLayout->GetBackground(fill))
        return;
    const bool wasOpaque = m_opaque;
    m_opaque = fill.m_type == bkSimple;
    if (m_opaque)
        m_backgroundColor = fill.m_color & 0xFFFFFF;
    if (!m_control)
        return;
    if (m_opaque) {
        ApplyBackground(m_control.data());
        ApplyBackground(m_placeholder.data());
    } else if (wasOpaque) {
        ReCreateControlWindow();
    }
}

void CZTFieldRichEditor::SetEditMode(bool editing)
{
    if (m_element) {
        SetEditItem(editing);
        m_element->SetEditMode(editing);
    }
    if (m_box)
        m_box->SetEditMode(editing);
}

void CZTFieldRichEditor::OnEditorOutOfView(const QPoint &point)
{
    if (!m_box || !m_view)
        return;
    const zt::platform::Rect r = static_cast<IZTEditView *>(m_view)->ABStoDP(m_box->GetDrawRect());
    const QRect client = m_view->viewport()->rect();
    // The whole box when it fits the view, else the point.
    if (r.width() <= client.width() && r.height() <= client.height()) {
        CZTEditor::OnEditorOutOfView(QPoint(r.left, r.top));
        CZTEditor::OnEditorOutOfView(QPoint(r.right, r.bottom));
    } else {
        CZTEditor::OnEditorOutOfView(point);
    }
}

void CZTFieldRichEditor::LinesOf(int position, int &line, int &count) const
{
    line = 0;
    count = 0;
    const CXRichEdit *control = GetRichControl();
    if (!control)
        return;
    const QTextDocument *document = control->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const int lines = layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
        const int inBlock = position - block.position();
        if (inBlock >= 0 && inBlock <= block.length() - 1 && layout && layout->lineCount() > 0)
            line = count + layout->lineForTextPosition(inBlock).lineNumber();
        else if (inBlock >= 0 && inBlock <= block.length() - 1)
            line = count;
        count += lines;
    }
}

bool CZTFieldRichEditor::OnSpecialKey(ESpecialKey key)
{
    CXRichEdit *control = GetRichControl();
    if (key == eskEscape || !control)
        return CZTRichEditor::OnSpecialKey(key);
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    const bool ctrlOrShift = modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    int startLine = 0, endLine = 0, lines = 0;
    LinesOf(control->SelStart(), startLine, lines);
    LinesOf(control->SelEnd(), endLine, lines);
    bool fromTab = key == eskTab;
    switch (key) {
    case eskEnter:
        if (m_wordWrap)
            return false;
        [[fallthrough]];
    case eskDown:
        if (endLine < lines - 1)
            return false;
        [[fallthrough]];
    case eskTab:
        if (!m_owner)
            return false;
        if (fromTab && ctrlOrShift)
            m_owner->EditPreviousItem();
        else
            m_owner->EditNextItem(fromTab);
        return true;
    case eskUp:
        if (startLine != 0 || !m_owner)
            return false;
        m_owner->EditPreviousItem();
        return true;
    default:
        return false;
    }
}

void CZTFieldRichEditor::DoCopy()
{
    CXRichEdit *control = GetRichControl();
    if (!control || !control->textCursor().hasSelection())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // The selection with its formatting, through the thread's auxiliary rich edit: the window
    // holds no-break spaces where an unwrapped text has spaces, the clipboard gets ordinary
    // ones.
    const int start = control->SelStart();
    const int end = control->SelEnd();
    QString rtf;
    control->GetRTFText(rtf);
    CAuxRichEdit &aux = CRichHelper::GetAuxiliaryRichWnd(false);
    aux.SetRTFText(rtf);
    const QString noBreak(QChar(0x00A0));
    for (int at = aux.Find(noBreak, 0); at >= 0; at = aux.Find(noBreak, at + 1))
        aux.Replace(at, at + 1, QStringLiteral(" "));
    aux.Replace(std::min(end, aux.GetTextLength()), aux.GetTextLength(), QString());
    aux.Replace(0, std::min(start, aux.GetTextLength()), QString());
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), aux.GetRTFText().toLatin1());
    data->setText(aux.GetPlainText());
    clipboard->setMimeData(data);
}

bool CZTFieldRichEditor::GetFieldLink(XChField *field, QString &text)
{
    text.clear();
    XPtr<XChFieldVal> value;
    if (!field || !field->GetFieldVal(&value) || !value)
        return false;
    CFieldValStyle style(CFieldValStyle::mLink);
    if (!value->GetStyle(style))
        return false;
    if ((style.m_members & CFieldValStyle::mLink) && style.m_link.GetKind() == xvText)
        text = style.m_link.GetText();
    return true;
}

bool CZTFieldRichEditor::GetLink(QString &text)
{
    if (m_isLabel || !static_cast<CZTField *>(m_label)->IsLinkField())
        return false;
    return GetFieldLink(m_field, text);
}

void CZTFieldRichEditor::EditLink()
{
    CXRichEdit *control = GetRichControl();
    if (m_isLabel || !m_label || !control || !m_owner ||
        !static_cast<CZTField *>(m_label)->IsLinkField())
        return;
    QString address;
    if (!GetFieldLink(m_field, address))
        return;
    QString text;
    control->GetText(text, true);
    const QString oldText = text;
    const QString oldAddress = address;
    // A computed mapping or a smart field shows a text the dialog may not change.
    bool textFixed = m_field && (m_field->GetSchema() & CZTField::smartFieldBit) != 0;
    if (CFieldDef *definition = CZTEditFieldValidator::DefinitionOf(m_field);
        !textFixed && definition && definition->GetKind() == CZTEditFieldValidator::formulaKind) {
        CFormula6 formula(CFormula6::mFunction);
        textFixed = definition->GetFormula(formula) && formula.m_function == CFormula6::mapFunction;
    }
    if (!m_owner->RunLinkDialog(text, address, textFixed))
        return;
    text = text.trimmed();
    address = address.trimmed();
    if (text != oldText || address != oldAddress) {
        const std::wstring shown = text.toStdWString();
        const std::wstring target = address.toStdWString();
        m_owner->ApplyLink(m_field, shown.c_str(), target.c_str());
    }
}

int CZTFieldRichEditor::GetModifyFlags()
{
    int flags = CZTRichEditor::GetModifyFlags();
    if (m_shadowChanged)
        flags |= mfShadow;
    if (m_fillChanged)
        flags |= mfFill;
    if (m_borderChanged)
        flags |= mfBorder;
    return flags;
}

bool CZTFieldRichEditor::Update()
{
    if (!m_isLabel)
        CZTEditor::Update();
    CXRichEdit *control = GetRichControl();
    const bool modified = control && control->document()->isModified();
    CZTElement *element = m_element;
    if ((!modified && !(m_isLabel && m_shadowChanged) && !m_fillChanged && !m_borderChanged) ||
        !m_owner) {
        if (m_box)
            m_box->SetInitialLayout(m_view, false, &element);
        return false;
    }
    if (!m_isLabel && !m_field)
        return false;

    XPropAuto<CTextStyleProp> style(CTextStyle::AllMembers);
    if (control)
        control->GetTextStyle(style, true);
    const bool styleChanged = !fieldEditorSameStyle(style, m_textStyle);

    XVariant value;
    bool valueChanged = false;
    if (auto *typed = dynamic_cast<CZTEditFieldValidator *>(m_validator)) {
        if (!typed->IsReadOnly() && typed->GetValue(value)) {
            XVariant current;
            CZTEditFieldValidator::FieldValueOf(m_field, current);
            valueChanged = !(value == current);
        }
    } else if (!m_validator && m_field && !m_readOnly) {
        QString text;
        bool isRich = false;
        if (GetEditText(text, isRich)) {
            valueChanged = true;
            value.SetText(text);
        }
    }
    // A field's style is its own; a label's looks live in the box's layout, and reach the
    // model with the edit layout, as do the cell's fill and borders.
    const bool labelLooks = m_isLabel && (styleChanged || m_shadowChanged);
    if (styleChanged && !m_isLabel)
        m_owner->ApplyProperty(&style, m_field);
    if ((labelLooks || m_fillChanged || m_borderChanged) && m_editLayout->HasItem()) {
        if (labelLooks)
            m_editLayout->SetLabelLooks(styleChanged ? &style : nullptr,
                                        m_shadowChanged ? &m_textShadow : nullptr);
        m_editLayout->WriteLayout(m_owner);
    }
    if (valueChanged) {
        m_owner->ApplyValue(value, m_field);
        // A link field without an address of its own links to its new value.
        QString link;
        if (!m_isLabel && static_cast<CZTField *>(m_label)->IsLinkField() &&
            GetFieldLink(m_field, link) && link.isEmpty()) {
            XPropAuto<CFieldValStyleProp> linked(CFieldValStyle::mLink);
            linked.m_link = value;
            m_owner->ApplyProperty(&linked, m_field);
        }
    }
    if (!valueChanged && !styleChanged && m_box)
        m_box->SetInitialLayout(m_view, false, &element);
    return true;
}

} // namespace kvx
