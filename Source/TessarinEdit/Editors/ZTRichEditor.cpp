#include "TessarinEdit/Editors/ZTRichEditor.h"

#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/Validators/ZTEditValidator.h"
#include "TessarinEdit/View/ZTView.h"
#include "TessarinEdit/XRichEdit.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPalette>
#include <QtGui/QTextDocument>

#include <cmath>
#include <cstdlib>

namespace kvx {

namespace {

/// The side that takes the odd pixel of a centred growth, alternating over all editors.
bool s_richEditorOddToRight = true;

/// Edges of a pixel rectangle, right and bottom exclusive.
struct SRichEditorEdges
{
    int left, top, right, bottom;
    static SRichEditorEdges Of(const QRect &r)
    {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    QRect ToRect() const { return QRect(left, top, right - left, bottom - top); }
};

/// Splits `d` into two halves; an odd one gives the extra pixel (toward its sign) to the
/// right or left half by turns.
void richEditorHalves(int d, int &leftHalf, int &rightHalf)
{
    leftHalf = rightHalf = d / 2;
    if (d % 2 != 0) {
        const int extra = d > 0 ? 1 : -1;
        if (s_richEditorOddToRight)
            rightHalf += extra;
        else
            leftHalf += extra;
        s_richEditorOddToRight = !s_richEditorOddToRight;
    }
}

QColor richEditorColor(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

} // namespace

CZTRichEditor::CZTRichEditor(CZTElement *element, CZTView *view)
    : CZTEditor(element, view)
{
    m_savedCentre = CDPoint((m_editRect.left + m_editRect.right) / 2,
                            (m_editRect.top + m_editRect.bottom) / 2);
}

CZTRichEditor::~CZTRichEditor()
{
    DestroyControlWindow();
}

CXRichEdit *CZTRichEditor::GetRichControl() const
{
    return static_cast<CXRichEdit *>(m_control.data());
}

void CZTRichEditor::ApplyBackground(QWidget *window) const
{
    auto *edit = qobject_cast<QTextEdit *>(window);
    if (!edit || !m_opaque)
        return;
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, richEditorColor(m_backgroundColor));
    edit->setPalette(palette);
    edit->viewport()->setAutoFillBackground(true);
}

QWidget *CZTRichEditor::CreateControlWindow(QWidget *parent, bool initial)
{
    PreCreateControlWindow();
    QWidget *host = parent;
    if (!host && m_view)
        host = m_view->viewport();
    else if (parent == m_view && m_view)
        host = m_view->viewport();
    auto *control = new CXRichEdit(this, host, m_richAllowed);
    if (!CreateWindow(control, m_initialText, m_textStyle, host, m_controlRect, initial))
        return nullptr;
    PostCreateControlWindow();
    return m_control.data();
}

bool CZTRichEditor::CreateWindow(CXRichEdit *control, const QString &text,
                                 const CTextStyle &style, QWidget *parent, const QRect &rect,
                                 bool initial)
{
    m_notifications = false;
    if (!m_recreatingForWrap)
        m_wordWrap = (style.m_members & CTextStyle::mWordWrap) ? style.m_wordWrap != 0 : false;
    std::uint32_t windowStyle = GetControlStyle();
    if (m_wordWrap && !m_autoWidth)
        windowStyle = GetWrapControlStyle();
    if (m_readOnly) {
        windowStyle |= ES_READONLY;
        m_startMode = smSelectAll;
    }
    const std::uint32_t exStyle = m_opaque ? 0 : CXRichEdit::WS_EX_TRANSPARENT;
    if (!control->CreateEx(exStyle, windowStyle, QRect(), parent, -1)) {
        delete control;
        return false;
    }
    if (m_wordWrap)
        control->SetWordWrap(true);
    m_control = control;
    // Setting the window up (text, looks, zoom) is nothing the user can undo in it.
    control->document()->setUndoRedoEnabled(false);
    control->SetSpecialKeys(m_specialKeys);
    control->SetDefaultTextStyle(style);
    control->setReadOnly(m_readOnly);

    CTextStyle whole(style);
    if (m_recreatingForWrap)
        whole.m_members &= ~CTextStyle::mWordWrap;
    if (!text.isEmpty()) {
        if (m_textKind == tkRich)
            control->SetRTFText(text);
        else
            control->SetText(text);
    }
    if ((m_textKind == tkRich && text.isEmpty()) || m_textKind == tkPlain)
        control->SetTextStyle(whole, true);
    m_recreatingForWrap = false;
    ApplyBackground(control);
    if (m_zoomFactor != 1.0)
        control->SetZoom(m_zoomFactor);
    control->document()->setUndoRedoEnabled(true);
    control->document()->setModified(false);
    control->setGeometry(rect);

    if (initial) {
        // The margins are set-up too, not a step of the text.
        control->document()->setUndoRedoEnabled(false);
        control->document()->setDocumentMargin(0);
        control->document()->setUndoRedoEnabled(true);
        if (IsNewTitlePlaceholder(control->toPlainText()))
            m_startMode = smSelectAll;
        SetSelection(control);
        m_notifications = true;
        if (m_validator) {
            m_validator->Attach(control, m_owner);
            control->SetCompanion(m_validator);
        }
        // Setting the window up is no change of the text; a replayed start character is.
        control->document()->setModified(false);
        if (m_startChar != 0 && m_startMode != smRange) {
            m_startCharSent = true;
            const QString typed = QString(QChar(char16_t(m_startChar)));
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
            QCoreApplication::sendEvent(control, &press);
        }
        control->RequestResize();
        SetEditMode(true);
        control->CheckCaret();
        if (m_showOnCreate)
            control->show();
        if (m_opaque)
            control->repaint();
    }
    m_notifications = true;
    return true;
}

QWidget *CZTRichEditor::ReCreateControlWindow()
{
    CXRichEdit *old = GetRichControl();
    if (!old)
        return nullptr;
    PreReCreateControlWindow();
    QWidget *parent = old->parentWidget();
    const bool visible = old->isVisible();
    const int start = old->SelStart();
    const int end = old->SelEnd();
    old->hide();
    QString text;
    CTextStyle style(0);
    if (m_richAllowed) {
        m_textKind = tkRich;
        old->GetRTFText(text);
        style.m_members = CTextStyle::mAlignment;
        old->GetTextStyle(style, true);
    } else {
        style.m_members = CTextStyle::AllMembers;
        old->GetTextStyle(style, true);
        old->GetText(text, true);
    }
    if (m_recreatingForWrap) {
        style.m_members |= CTextStyle::mWordWrap;
        style.m_wordWrap = m_wordWrap ? 1 : 0;
    }
    m_control = nullptr;
    old->SetCompanion(nullptr);
    old->deleteLater();
    m_clickPoint = QPoint();
    auto *control = new CXRichEdit(this, parent, m_richAllowed);
    const QRect rect = old->geometry();
    if (!CreateWindow(control, text, style, parent, rect, false))
        return nullptr;
    if (m_validator) {
        m_validator->Attach(control, m_owner);
        control->SetCompanion(m_validator);
    }
    control->setVisible(visible);
    control->setFocus();
    control->SetSel(start, end);
    return control;
}

void CZTRichEditor::SetSelection(QWidget *window)
{
    auto *control = dynamic_cast<CXRichEdit *>(window);
    if (!control) {
        CZTEditor::SetSelection(window);
        return;
    }
    switch (m_startMode) {
    case smAtClick:
        if (!m_clickPoint.isNull()) {
            control->SetSel(0, 0);
            control->SetSyntheticClick(true);
            CZTEditor::SetSelection(control);
            if (control->textCursor().hasSelection()) {
                const QPoint at = m_clickPoint - m_controlRect.topLeft();
                const int position = control->cursorForPosition(at).position();
                control->SetSel(position, position);
            }
            control->SetSyntheticClick(false);
            return;
        }
        break;
    case smAtEnd: {
        const int length = control->GetTomTextLength();
        control->SetSel(length, length);
        return;
    }
    case smSelectAll:
        if (!m_initialText.isEmpty()) {
            control->SetSel(0, -1);
            return;
        }
        break;
    case smRange:
        control->SetSel(m_startChar, m_startChar + m_startCharData);
        return;
    default:
        break;
    }
    control->SetSel(0, 0);
}

bool CZTRichEditor::GetEditText(QString &text, bool &isRich)
{
    CXRichEdit *control = GetRichControl();
    if (!control)
        return false;
    text.clear();
    if (m_richAllowed) {
        isRich = control->IsMixedFormat();
        if (isRich)
            control->GetRTFText(text);
        else
            control->GetText(text, true);
    } else {
        isRich = false;
        control->GetText(text, true);
    }
    return text != m_initialText;
}

void CZTRichEditor::SetTextStyle(const CTextStyle &style, bool selectionOnly)
{
    CXRichEdit *control = GetRichControl();
    if (!control)
        return;
    CTextStyle applied(style);
    applied.m_members &= ~CTextStyle::mWordWrap;
    control->SetTextStyle(applied, !(m_richAllowed && selectionOnly));
    if ((style.m_members & CTextStyle::mWordWrap) && (style.m_wordWrap != 0) != m_wordWrap) {
        const bool oldWrap = m_wordWrap;
        m_wordWrap = style.m_wordWrap != 0;
        if ((oldWrap && m_wordWrap) || m_autoWidth) {
            control->SetWordWrap(m_wordWrap);
        } else {
            m_recreatingForWrap = true;
            ReCreateControlWindow();
        }
        if (CXRichEdit *now = GetRichControl())
            now->document()->setModified(true);
        return;
    }
    control->RequestResize();
    control->setFocus();
}

void CZTRichEditor::GetTextStyle(CTextStyle &style, bool selectionOnly)
{
    if (CXRichEdit *control = GetRichControl())
        control->GetTextStyle(style, !(m_richAllowed && selectionOnly));
}

void CZTRichEditor::OnRequestResize(const QRect &requested, QWidget *window)
{
    ResizeTo(requested, window);
}

void CZTRichEditor::ResizeTo(const QRect &requested, QWidget *window)
{
    if (!window || !m_view)
        return;
    m_notifications = false;
    const SRichEditorEdges cur = SRichEditorEdges::Of(window->geometry());
    const SRichEditorEdges want = SRichEditorEdges::Of(requested);
    const SRichEditorEdges control = SRichEditorEdges::Of(m_controlRect);
    SRichEditorEdges next = cur;
    bool resized = false;
    auto editPixels = [this] {
        const zt::platform::Rect r = static_cast<IZTEditView *>(m_view)->ABStoDP(m_editRect);
        return SRichEditorEdges{r.left, r.top, r.right, r.bottom};
    };
    const int requestedWidth = want.right - want.left;
    const int requestedHeight = want.bottom - want.top;
    if (cur.right - cur.left != requestedWidth) {
        if (requestedWidth > control.right - control.left) {
            if (m_growthAnchor == gaLeft) {
                next.left = next.right - requestedWidth;
            } else if (m_growthAnchor == gaRight) {
                next.right = next.left + requestedWidth;
            } else {
                int leftHalf = 0, rightHalf = 0;
                richEditorHalves(cur.right - cur.left - requestedWidth, leftHalf, rightHalf);
                next.left = cur.left + leftHalf;
                next.right = cur.right - rightHalf;
            }
            resized = true;
        } else if (control.left != want.left || control.right != want.right) {
            const SRichEditorEdges r = editPixels();
            if (cur.left != r.left || cur.right != r.right) {
                next.left = r.left;
                next.right = r.right;
                resized = true;
            }
        }
    }
    if (cur.bottom - cur.top != requestedHeight) {
        if (requestedHeight > control.bottom - control.top) {
            next.bottom = next.top + requestedHeight;
            resized = true;
        } else if (control.top != want.top || control.bottom != want.bottom) {
            const SRichEditorEdges r = editPixels();
            if (cur.top != r.top || cur.bottom != r.bottom) {
                next.top = r.top;
                next.bottom = r.bottom;
                resized = true;
            }
        }
    }
    if (resized) {
        m_resized = true;
        window->setGeometry(next.ToRect());
        if (next.right - next.left < cur.right - cur.left ||
            next.bottom - next.top < cur.bottom - cur.top)
            m_view->viewport()->update(cur.ToRect());
        const bool large = std::abs((next.right - next.left) - (cur.right - cur.left)) > 2 ||
                           std::abs((next.bottom - next.top) - (cur.bottom - cur.top)) > 2;
        if (m_element && large) {
            if (m_firstResizePending) {
                m_savedEditRect = m_editRect;
                m_firstResizePending = false;
            }
            CDRect rect(next.left, next.top, next.right, next.bottom);
            m_view->DPtoABS(rect);
            // Edges that did not move keep their chart value, so that they do not drift.
            if (next.left == cur.left)
                rect.left = m_savedEditRect.left;
            if (next.top == cur.top)
                rect.top = m_savedEditRect.top;
            if (next.right == cur.right)
                rect.right = m_savedEditRect.right;
            if (next.bottom == cur.bottom)
                rect.bottom = m_savedEditRect.bottom;
            m_savedEditRect = rect;
            m_savedCentre = CDPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            XChField *multiRecordField = nullptr;
            if (m_element->GetType() == zteField) {
                auto *field = static_cast<CZTField *>(m_element);
                if (field->GetZTBox() && field->GetZTBox()->IsMultiRecord())
                    multiRecordField = field->GetXField();
            }
            m_element->SetEditRect(m_view, rect, false);
            if (multiRecordField) {
                // Setting the rectangle may have rebuilt the box's elements.
                CTessarin *chart = m_view->GetTessarin();
                if (CZTField *again =
                        chart ? chart->Finder().FindField(multiRecordField, 1) : nullptr)
                    m_element = again;
            }
        }
    }
    m_notifications = true;
}

void CZTRichEditor::AdjustEditor()
{
    AdjustWindow(m_control.data());
}

void CZTRichEditor::AdjustWindow(QWidget *window)
{
    if (!window || !m_view)
        return;
    m_notifications = false;
    CDPoint target = m_savedCentre;
    m_view->ABStoDP(target);
    const QRect now = window->geometry();
    const QPoint centre(now.left() + now.width() / 2, now.top() + now.height() / 2);
    const QPoint to(int(std::trunc(target.x + 0.5)), int(std::trunc(target.y + 0.5)));
    window->move(now.topLeft() + (to - centre));
    m_notifications = true;
}

void CZTRichEditor::OnSelectionChange()
{
    if (m_owner)
        m_owner->NotifySelectionChanged();
}

void CZTRichEditor::OnChangeText(bool) {}

void CZTRichEditor::OnSelectionFormat(bool)
{
    if (m_notifications)
        OnSelectionChange();
}

void CZTRichEditor::OnContextMenu(const QPoint &)
{
    OnContextMenu();
}

bool CZTRichEditor::AllowsTags() const
{
    return const_cast<CZTRichEditor *>(this)->IsAutoTextEnabled();
}

XChSubChart *CZTRichEditor::TagSubChart() const
{
    CTessarin *chart = m_view ? m_view->GetTessarin() : nullptr;
    return chart ? chart->GetXSubChart() : nullptr;
}

bool CZTRichEditor::ChooseTagFormat(const CHFTarget &target, unsigned short &format)
{
    XProject *project = m_view ? m_view->getXProject() : nullptr;
    XIFHolder *host = project ? project->GetHolder() : nullptr;
    return target.FormatTag(format, host ? host->getApp() : nullptr);
}

bool CZTRichEditor::OnSpecialKey(ESpecialKey key)
{
    if (key != eskEscape)
        return false;
    if (m_owner)
        m_owner->CloseEditor(this);
    return true;
}

void CZTRichEditor::DoCut()
{
    if (m_validator)
        m_validator->DoCut();
    else if (CXRichEdit *control = GetRichControl())
        control->Cut();
}

void CZTRichEditor::DoCopy()
{
    if (CXRichEdit *control = GetRichControl())
        control->Copy();
}

void CZTRichEditor::DoPaste()
{
    if (m_validator)
        m_validator->DoPaste();
    else if (CXRichEdit *control = GetRichControl(); control && control->CanPaste(0))
        control->Paste();
}

void CZTRichEditor::DoClear()
{
    if (m_validator)
        m_validator->DoClear();
    else if (CXRichEdit *control = GetRichControl())
        control->Clear();
}

bool CZTRichEditor::CanPaste()
{
    if (m_validator)
        return m_validator->CanPaste();
    CXRichEdit *control = GetRichControl();
    return control && !m_readOnly && control->CanPaste(0);
}

bool CZTRichEditor::CanCut()
{
    if (m_validator)
        return m_validator->CanCut();
    return !m_readOnly && CanCopy();
}

bool CZTRichEditor::CanCopy()
{
    if (m_validator)
        return m_validator->CanCopy();
    CXRichEdit *control = GetRichControl();
    return control && control->textCursor().hasSelection() && control->GetTomTextLength() > 0;
}

bool CZTRichEditor::CanUndo()
{
    if (m_validator)
        return m_validator->CanUndo();
    CXRichEdit *control = GetRichControl();
    return control && !m_readOnly && control->document()->isUndoAvailable();
}

bool CZTRichEditor::CanRedo()
{
    if (m_validator)
        return m_validator->CanRedo();
    CXRichEdit *control = GetRichControl();
    return control && !m_readOnly && control->document()->isRedoAvailable();
}

bool CZTRichEditor::DoUndo()
{
    if (m_validator)
        return m_validator->CanUndo() && m_validator->DoUndo();
    return CanUndo() && GetRichControl()->Undo();
}

bool CZTRichEditor::DoRedo()
{
    if (m_validator)
        return m_validator->CanRedo() && m_validator->DoRedo();
    return CanRedo() && GetRichControl()->Redo();
}

void CZTRichEditor::SelectAll()
{
    if (CXRichEdit *control = GetRichControl())
        control->SetSel(0, -1);
}

void CZTRichEditor::FormatAutoTextTag()
{
    if (CXRichEdit *control = GetRichControl(); control && IsAutoTextEnabled())
        control->FormatAutoText();
}

bool CZTRichEditor::CanFormatAutoTextTag()
{
    CXRichEdit *control = GetRichControl();
    return control && IsAutoTextEnabled() && control->IsFormatAutoTextEnable();
}

void CZTRichEditor::InsertAutoTextTag(int tag)
{
    if (CXRichEdit *control = GetRichControl(); control && m_view && IsAutoTextEnabled())
        control->InsertTag(EAutoTextTag(tag));
}

} // namespace kvx
