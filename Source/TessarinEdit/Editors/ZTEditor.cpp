#include "TessarinEdit/Editors/ZTEditor.h"

#include "Corvalin/Styles/StyleKinds.h"
#include "Tessarin/Elements/ZTElement.h"
#include "TessarinEdit/Editors/TextObjectChangesController.h"
#include "TessarinEdit/Validators/ZTEditValidator.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

namespace kvx {

CZTEditor::CZTEditor(CZTElement *element, CZTView *view)
    : m_element(element)
    , m_view(view)
{
    if (m_element)
        m_element->GetEditRect(m_editRect);
    if (m_view) {
        const zt::platform::Rect pixels = static_cast<IZTEditView *>(m_view)->ABStoDP(m_editRect);
        m_controlRect = QRect(QPoint(pixels.left, pixels.top),
                              QSize(int(pixels.width()), int(pixels.height())));
    }
}

CZTView *CZTEditor::GetView() const
{
    return m_view.data();
}

CZTEditor::~CZTEditor()
{
    // The base's own: a derived editor's DestroyControlWindow has already run with it.
    CZTEditor::DestroyControlWindow();
}

QWidget *CZTEditor::CreateControlWindow(QWidget *, bool)
{
    return nullptr;
}

QWidget *CZTEditor::ReCreateControlWindow()
{
    return nullptr;
}

void CZTEditor::HideEditor()
{
    if (m_control)
        m_control->hide();
}

void CZTEditor::ShowEditor()
{
    if (m_control)
        m_control->show();
}

void CZTEditor::DestroyControlWindow()
{
    delete m_control.data();
    m_control = nullptr;
    delete m_validator;
    m_validator = nullptr;
}

bool CZTEditor::Update()
{
    if (!m_shadowChanged || m_textShadow.m_members == 0 || !m_element || !m_owner)
        return false;
    XPropAuto<CTextShadowProp> shadow(CShadowStyle::AllMembers);
    GetTextShadow(shadow);
    m_owner->ApplyProperty(&shadow, m_element->GetXObj());
    return true;
}

bool CZTEditor::GetEditText(QString &, bool &)
{
    return false;
}

void CZTEditor::SetStartSelection(int mode, int x, int y)
{
    m_startMode = mode;
    m_clickPoint = QPoint(x, y);
}

void CZTEditor::SetTextStyle(const CTextStyle &, bool) {}

void CZTEditor::GetTextStyle(CTextStyle &, bool) {}

void CZTEditor::SetTextShadow(const CShadowStyle &shadow)
{
    m_textShadow.CopyMemberValues(shadow, shadow.m_members);
    m_textShadow.m_members |= shadow.m_members;
    m_shadowChanged = true;
    if (m_control)
        m_control->setFocus();
}

bool CZTEditor::GetTextShadow(CShadowStyle &shadow) const
{
    shadow.CopyMemberValues(m_textShadow, m_textShadow.m_members);
    shadow.m_members = m_textShadow.m_members;
    return m_textShadow.m_members != 0;
}

void CZTEditor::SetStartChar(int character, int data)
{
    m_startChar = character;
    m_startCharData = data;
}

bool CZTEditor::OnSpecialKey(ESpecialKey)
{
    return false;
}

void CZTEditor::OnEditorOutOfView(const QPoint &point)
{
    if (!m_view)
        return;
    // Scroll just so far that the point comes into the client area.
    const QRect client = m_view->viewport()->rect();
    QScrollBar *horizontal = m_view->horizontalScrollBar();
    QScrollBar *vertical = m_view->verticalScrollBar();
    if (point.x() < client.left())
        horizontal->setValue(horizontal->value() + point.x() - client.left());
    else if (point.x() > client.right())
        horizontal->setValue(horizontal->value() + point.x() - client.right());
    if (point.y() < client.top())
        vertical->setValue(vertical->value() + point.y() - client.top());
    else if (point.y() > client.bottom())
        vertical->setValue(vertical->value() + point.y() - client.bottom());
}

bool CZTEditor::IsEditorActive()
{
    return m_control && m_control->isVisible();
}

void CZTEditor::OnContextMenu()
{
    if (m_owner)
        m_owner->ShowEditorMenu();
}

void CZTEditor::SetEditMode(bool editing)
{
    if (m_element)
        m_element->SetEditMode(editing);
}

void CZTEditor::SetSelection(QWidget *control)
{
    if (!control || m_clickPoint.isNull())
        return;
    const QPointF at = m_clickPoint - m_controlRect.topLeft();
    QWidget *target = control;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        target = area->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace kvx
