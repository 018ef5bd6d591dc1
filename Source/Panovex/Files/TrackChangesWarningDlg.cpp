#include "Panovex/Files/TrackChangesWarningDlg.h"

#include "Panovex/Resources/DialogUnits.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <climits>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration trackChangesWarningTexts(
    "Panovex", {{CTrackChangesWarningDlg::kTemplateId, "Warning"}});

/// Puts `control` at a rectangle given in dialog units and names it by its id.
void trackChangesWarningPlace(QWidget *control, int id, const QRect &units)
{
    control->setObjectName(QString::number(id));
    control->setGeometry(mapDialogRect(units, control->parentWidget()->font()));
}

} // namespace

CTrackChangesWarningDlg::CTrackChangesWarningDlg(const STrackChangesWarning &warning)
    : CZTDialog(kTemplateId, warning.parent)
    , m_backupChecked(warning.backupChecked)
    , m_offerBackup(warning.offerBackup)
    , m_message(warning.message)
{
    setWindowTitle(panovexString(kTemplateId));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    trackChangesWarningPlace(ok, 1, QRect(205, 57, 50, 14));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    trackChangesWarningPlace(cancel, 2, QRect(259, 57, 50, 14));
    auto *message = new QLabel(this);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    trackChangesWarningPlace(message, kMessageText, QRect(33, 7, 276, 21));
    auto *icon = new QLabel(this);
    trackChangesWarningPlace(icon, kIcon, QRect(7, 7, 20, 20));
    auto *box = new QCheckBox(QStringLiteral("Create backup"), this);
    trackChangesWarningPlace(box, kBackupBox, QRect(33, 41, 63, 10));
    connect(ok, &QPushButton::clicked, this, &CTrackChangesWarningDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CTrackChangesWarningDlg::reject);
    connect(box, &QCheckBox::clicked, this, [this] { OnClickCheck(); });
    setFixedSize(mapDialogRect(QRect(0, 0, 316, 78), font()).size());
}

CTrackChangesWarningDlg::~CTrackChangesWarningDlg() = default;

QWidget *CTrackChangesWarningDlg::Control(int id) const
{
    return findChild<QWidget *>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CTrackChangesWarningDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    auto *box = qobject_cast<QCheckBox *>(Control(kBackupBox));
    auto *message = qobject_cast<QLabel *>(Control(kMessageText));
    auto *icon = qobject_cast<QLabel *>(Control(kIcon));
    if (!box || !message || !icon)
        return;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(icon->size()));
    box->setVisible(m_offerBackup);
    box->setChecked(m_offerBackup && m_backupChecked);
    message->setText(m_message);

    const QRect designed = message->geometry();
    const QRect measured = QFontMetrics(font()).boundingRect(
        QRect(0, 0, designed.width(), INT_MAX), Qt::TextWordWrap | Qt::AlignLeft, m_message);
    message->resize(designed.width(), measured.height());
    const int grown = measured.height() - designed.height();
    if (grown > 0) {
        ShiftElementHorz(kBackupBox, grown);
        ShiftElementHorz(2, grown);
        ShiftElementHorz(1, grown);
        setFixedSize(width(), height() + grown);
    }
}

void CTrackChangesWarningDlg::ShiftElementHorz(int id, int delta)
{
    if (QWidget *control = Control(id))
        control->move(control->x(), control->y() + delta);
}

void CTrackChangesWarningDlg::OnClickCheck()
{
    if (auto *box = qobject_cast<QCheckBox *>(Control(kBackupBox)))
        m_backupChecked = box->isChecked();
}

} // namespace kvx
