#include "Panovex/Dialogs/HelpDlg.h"

#include "Panovex/Help/GlobalHelpId.h"
#include "Panovex/Help/HelpService.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

namespace kvx {

namespace {

bool isHelpKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    return static_cast<QKeyEvent *>(event)->matches(QKeySequence::HelpContents);
}

} // namespace

CHelpDlg::CHelpDlg(unsigned int templateId, QWidget *parent)
    : QDialog(parent)
    , m_templateId(templateId)
{
    // F1 is caught for the dialog and every control in it before the control sees it.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CHelpDlg::~CHelpDlg()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

int CHelpDlg::GetHelpID() const
{
    return CGlobalHelpId::GetGlobalHelpId();
}

int CHelpDlg::EffectiveHelpId() const
{
    const int id = GetHelpID();
    return id == -1 ? kDefaultHelpId : id;
}

void CHelpDlg::SubclassExtControls(QWidget *parent, const std::vector<unsigned int> *excluded)
{
    (void)parent, (void)excluded;
}

void CHelpDlg::AddNotSubclassId(unsigned int id)
{
    m_notSubclassed.push_back(id);
}

void CHelpDlg::ResetInitialisation()
{
    m_initialised = false;
    m_anchors.Clear();
}

void CHelpDlg::AddAnchor(QWidget *control, QPointF topLeft, QPointF bottomRight)
{
    m_anchors.AddAnchor(control, topLeft, bottomRight);
}

void CHelpDlg::setVisible(bool visible)
{
    if (visible && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CHelpDlg::OnInitDialog()
{
    SubclassExtControls(this, &m_notSubclassed);
    ensurePolished();
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    DoAnchors();
    m_anchors.Start(size());
}

void CHelpDlg::CallHelp() const
{
    DoCallHelp(EffectiveHelpId(), dwTopic);
}

bool CHelpDlg::IsOwnWidget(QObject *object) const
{
    if (object == this)
        return true;
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && isAncestorOf(widget);
}

bool CHelpDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The caption's help button asks the application to enter what's-this mode; for the
    // active dialog that opens its topic instead.
    if (event->type() == QEvent::EnterWhatsThisMode && watched == QCoreApplication::instance() &&
        QApplication::activeWindow() == this) {
        CallHelp();
        return true;
    }
    if (isHelpKey(event) && IsOwnWidget(watched)) {
        event->accept();
        // The override only claims the key so that it arrives as a key press.
        if (event->type() == QEvent::KeyPress)
            CallHelp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool CHelpDlg::event(QEvent *event)
{
    if (event->type() == QEvent::EnterWhatsThisMode) {
        CallHelp();
        return true;
    }
    return QDialog::event(event);
}

void CHelpDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_anchors.Apply(size());
}

} // namespace kvx
