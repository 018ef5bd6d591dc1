#include "Panovex/Persons/DirComboDlg.h"

#include "Panovex/Persons/DsplModePicker.h"
#include "Panovex/Persons/PersonsPalette.h"
#include "Panovex/Resources/DialogUnits.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolTip>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration dirComboTexts(
    "Panovex", {{CDirComboDlg::kDisplayModeTipText, "Display Mode"}});

/// Puts `control` at a rectangle given in dialog units and names it by its id.
void dirComboPlace(QWidget *control, int id, const QRect &units)
{
    control->setObjectName(QString::number(id));
    control->setGeometry(mapDialogRect(units, control->parentWidget()->font()));
}

} // namespace

CDirComboDlg *CDirComboDlg::Create(CPersonsPalette *panel)
{
    QWidget *window = panel ? panel->GetPaletteWnd() : nullptr;
    if (!window)
        return nullptr;
    auto *bar = new CDirComboDlg(panel, window);
    bar->show();
    return bar;
}

CDirComboDlg::CDirComboDlg(CPersonsPalette *panel, QWidget *parent)
    : CHelpDlg(kTemplateId, parent)
    , m_panel(panel)
{
    // A child of the panel, without a caption. The base watches the application's events (for
    // F1), so the tooltip requests of the bar's controls arrive in eventFilter too.
    setWindowFlags(Qt::Widget);
    m_indexList = new QComboBox(this);
    // The template's height of a drop-down list is that of its open list; the box keeps its
    // own height.
    dirComboPlace(m_indexList, kIndexList, QRect(0, 1, 57, 80));
    m_indexList->resize(m_indexList->width(), m_indexList->sizeHint().height());
    m_displayModeBtn = new CDsplModePicker(this);
    dirComboPlace(m_displayModeBtn, kDisplayModeButton, QRect(62, 0, 31, 14));
    connect(m_indexList, &QComboBox::activated, this, [this] {
        if (m_panel)
            m_panel->doSelChangeCombo();
    });
    // A click on the button reaches ShowMenu through the bar's ISubjectMenuPicker.
    resize(mapDialogRect(QRect(0, 0, 93, 15), font()).size());
}

CDirComboDlg::~CDirComboDlg() = default;

void CDirComboDlg::DoAnchors()
{
    // The list stretches with the bar, the button keeps to its right edge.
    AddAnchor(m_indexList, QPointF(0, 0), QPointF(100, 0));
    AddAnchor(m_displayModeBtn, QPointF(100, 0), QPointF(100, 0));
}

void CDirComboDlg::OnInitDialog()
{
    CHelpDlg::OnInitDialog();
    m_displayModeBtn->show();
    m_displayModeBtn->setEnabled(false);
    m_indexList->setEnabled(false);
    m_initialized = true;
}

void CDirComboDlg::ShowMenu()
{
    if (!m_panel)
        return;
    if (QWidget *grid = m_panel->getIdxCtl())
        grid->setFocus(Qt::OtherFocusReason);
    m_panel->handleDisplayModeMenu();
}

void CDirComboDlg::GetDisplayModeMenuPoint(QPoint &point) const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    // The bar's own rectangle, its right and bottom edges just outside it as a window
    // rectangle's are.
    point = mapToGlobal(QPoint(0, height()));
    if (point.x() > screenWidth / 2)
        point = mapToGlobal(QPoint(width(), height()));
}

QString CDirComboDlg::GetToolTipText(const QWidget *tool) const
{
    if (!tool || tool->parentWidget() != this ||
        tool->objectName() != QString::number(kDisplayModeButton))
        return {};
    QString text = panovexString(kDisplayModeTipText);
    const qsizetype lineBreak = text.lastIndexOf(u'\n');
    if (lineBreak >= 0)
        text = text.mid(lineBreak + 1);
    return text.left(kTipBufferChars - 1);
}

void CDirComboDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void CDirComboDlg::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
}

bool CDirComboDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *tool = qobject_cast<QWidget *>(watched);
        const QString text = GetToolTipText(tool);
        if (!text.isNull()) {
            auto *help = static_cast<QHelpEvent *>(event);
            QToolTip::showText(help->globalPos(), text, tool);
            return true;
        }
    }
    return CHelpDlg::eventFilter(watched, event);
}

} // namespace kvx
