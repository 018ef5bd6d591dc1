#include "Panovex/Grid/PrintingDialog.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace {

bool printingDialogAbort = false;
constexpr unsigned int printingDialogTemplate = 30722;

} // namespace

CZTPrintingDialog::CZTPrintingDialog(QWidget *parent)
    : CZTDialog(printingDialogTemplate, parent)
{
    setModal(false);
    setObjectName(QStringLiteral("printingDialog"));
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        m_texts[i] = new QLabel(this);
        m_texts[i]->setObjectName(QStringLiteral("text%1").arg(idDocument + i));
        layout->addWidget(m_texts[i]);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    layout->addWidget(buttons);
    printingDialogAbort = false;
}

CZTPrintingDialog::~CZTPrintingDialog() = default;

void CZTPrintingDialog::OnInitDialog()
{
    setWindowTitle(QCoreApplication::applicationName());
    if (QWidget *over = parentWidget())
        move(over->mapToGlobal(over->rect().center()) - rect().center());
    CZTDialog::OnInitDialog();
}

void CZTPrintingDialog::SetText(ETextId id, const QString &text)
{
    const int slot = static_cast<int>(id) - idDocument;
    if (slot >= 0 && slot < 4)
        m_texts[slot]->setText(text);
}

QString CZTPrintingDialog::Text(ETextId id) const
{
    const int slot = static_cast<int>(id) - idDocument;
    return slot >= 0 && slot < 4 ? m_texts[slot]->text() : QString();
}

void CZTPrintingDialog::OnCancel()
{
    printingDialogAbort = true;
    CZTDialog::reject();
}

void CZTPrintingDialog::reject()
{
    OnCancel();
}

bool CZTPrintingDialog::UserAbort()
{
    return printingDialogAbort;
}

void CZTPrintingDialog::SetUserAbort(bool abort)
{
    printingDialogAbort = abort;
}

bool CZTPrintingDialog::ContinuePrinting()
{
    QCoreApplication::processEvents();
    return !printingDialogAbort;
}

} // namespace kvx
