#include "ZentrelClient/View/RenameChartDialog.h"

#include "ZentrelClient/Texts/ViewChartTexts.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

CRenameChartDialog::CRenameChartDialog(const QString &name, QWidget *parent)
    : CZTDialog(0, parent)
{
    using namespace nmViewChartText;
    setWindowTitle(viewChartString(kRenameCaption));
    SetContextHelp(false);
    m_edit = new QLineEdit(name, this);
    m_edit->setObjectName(QStringLiteral("chartName"));
    m_edit->selectAll();
    auto *form = new QFormLayout;
    form->addRow(viewChartString(kNameLabel), m_edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_edit, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_ok->setEnabled(!text.isEmpty()); });
    m_ok->setEnabled(!name.isEmpty());
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    m_edit->setFocus();
}

QString CRenameChartDialog::Name() const
{
    return m_edit->text();
}

} // namespace kvx
