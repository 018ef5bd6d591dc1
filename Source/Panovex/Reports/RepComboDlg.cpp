#include "Panovex/Reports/RepComboDlg.h"

#include "Panovex/Reports/DisplayModeBtn.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Reports/ReportPanelTexts.h"
#include "Panovex/Resources/DialogUnits.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolTip>

namespace kvx {
namespace {

void repComboPlace(QWidget *control, int id, const QRect &units)
{
    control->setObjectName(QString::number(id));
    control->setGeometry(mapDialogRect(units, control->parentWidget()->font()));
}

} // namespace

CRepComboDlg::CRepComboDlg(CReportPanel *panel)
    : CHelpDlg(kTemplateId, panel)
    , m_panel(panel)
{
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("ReportComboStrip"));
    m_combo = new QComboBox(this);
    repComboPlace(m_combo, kReportList, QRect(0, 1, 57, 80));
    m_combo->resize(m_combo->width(), m_combo->sizeHint().height());
    m_button = new CDisplayModeBtn(this);
    repComboPlace(m_button, kDisplayModeButton, QRect(62, 0, 31, 14));
    m_button->resize(m_button->width(), m_combo->height());
    connect(m_combo, &QComboBox::activated, this, [this] {
        if (m_panel)
            m_panel->DoSelChangeCombo();
    });
    connect(m_button, &QPushButton::clicked, this, [this] { OnDisplayModeClicked(); });
    resize(mapDialogRect(QRect(0, 0, 93, 15), font()).width(),
           std::max(m_combo->height(), m_button->height()));
    m_combo->setEnabled(false);
    m_button->setEnabled(false);
}

CRepComboDlg::~CRepComboDlg() = default;

void CRepComboDlg::DoAnchors()
{
    AddAnchor(m_combo, QPointF(0, 0), QPointF(100, 0));
    AddAnchor(m_button, QPointF(100, 0), QPointF(100, 0));
}

void CRepComboDlg::OnInitDialog()
{
    CHelpDlg::OnInitDialog();
    m_button->show();
    m_initialized = true;
}

void CRepComboDlg::OnDisplayModeClicked()
{
    if (!m_panel)
        return;
    if (QWidget *grid = m_panel->GetReportCtrl())
        grid->setFocus(Qt::OtherFocusReason);
    m_panel->handleDisplayModeMenu();
}

QPoint CRepComboDlg::GetDisplayModeMenuPoint() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    const QRect button = m_button->geometry();
    QPoint point = mapToGlobal(button.bottomLeft() + QPoint(0, 1));
    if (point.x() > screenWidth / 2)
        point = mapToGlobal(button.bottomRight() + QPoint(1, 1));
    return point;
}

QString CRepComboDlg::GetToolTipText(const QWidget *tool) const
{
    if (!tool || tool != m_button)
        return {};
    QString text = reportPanelString(nmReportPanelText::kDisplayModeTip);
    const qsizetype lineBreak = text.lastIndexOf(u'\n');
    if (lineBreak >= 0)
        text = text.mid(lineBreak + 1);
    return text.left(kTipBufferChars - 1);
}

void CRepComboDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void CRepComboDlg::keyPressEvent(QKeyEvent *event)
{
    // A strip inside a panel is no dialog to close: Escape and Enter go on to the panel.
    QWidget::keyPressEvent(event);
}

bool CRepComboDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *tool = qobject_cast<QWidget *>(watched);
        const QString text = GetToolTipText(tool);
        if (!text.isNull()) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, tool);
            return true;
        }
    }
    return CHelpDlg::eventFilter(watched, event);
}

} // namespace kvx
