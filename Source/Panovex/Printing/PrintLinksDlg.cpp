#include "Panovex/Printing/PrintLinksDlg.h"

#include "Platform/StringTable/StringTable.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace kvx::nmPrintLinks {

namespace {

const zt::platform::StringTableRegistration printLinksDlgTexts(
    "Panovex", {{11198, "Select printable documents"}, {12654, "Select &All"},
                {12655, "Select &None"}});

QString printLinksDlgText(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex"), id);
}

} // namespace

CPrintLinksDlg::CPrintLinksDlg(const QStringList &links, QWidget *parent)
    : CZTDialog(kTemplate, parent, QStringLiteral("PrintLinksDlg"))
{
    setWindowTitle(printLinksDlgText(kTemplate));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list12656"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const QString &link : links) {
        auto *item = new QListWidgetItem(link, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    m_all = new QPushButton(printLinksDlgText(kSelectAll), this);
    m_none = new QPushButton(printLinksDlgText(kSelectNone), this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setEnabled(!links.isEmpty());
    connect(m_all, &QPushButton::clicked, this, [this] { OnSelectAll(); });
    connect(m_none, &QPushButton::clicked, this, [this] { OnSelectNone(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 1, 4);
    layout->addWidget(m_all, 1, 0);
    layout->addWidget(m_none, 1, 1);
    layout->setColumnStretch(2, 1);
    layout->addWidget(buttons, 1, 3);
    layout->setRowStretch(0, 1);
}

CPrintLinksDlg::~CPrintLinksDlg() = default;

QStringList CPrintLinksDlg::Chosen() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            out << m_list->item(i)->text();
    return out;
}

void CPrintLinksDlg::setAllChecked(bool on)
{
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

} // namespace kvx::nmPrintLinks
