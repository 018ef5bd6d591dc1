#include "Widgora/Pickers/LnWdDlg.h"

#include "Platform/Prompter/Prompter.h"
#include "Widgora/Texts/PickerTexts.h"

#include <QtCore/QLocale>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

using nmPickerText::pickerString;

CLnWdDlg::CLnWdDlg(double inches, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_points(Round(inches * 72.0, 2))
{
    setObjectName(QStringLiteral("lineWidthDlg"));
    setWindowTitle(pickerString(nmPickerText::kLineWidthCaption));
    m_edit = new QLineEdit(QLocale().toString(m_points, 'g', QLocale::FloatingPointShortest), this);
    m_edit->setObjectName(QStringLiteral("width"));
    auto *form = new QFormLayout;
    form->addRow(pickerString(nmPickerText::kLineWidthLabel), m_edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    m_edit->selectAll();
    m_edit->setFocus();
}

double CLnWdDlg::Round(double x, int digits)
{
    return QString::asprintf("%.*f", digits, x).toDouble();
}

void CLnWdDlg::OnOk()
{
    bool number = false;
    const double value = QLocale().toDouble(m_edit->text().trimmed(), &number);
    QString error;
    if (!number)
        error = pickerString(nmPickerText::kLineWidthNotNumber);
    else if (value < 0.0 || value > kMaxPoints)
        error = pickerString(nmPickerText::kLineWidthRange)
                    .arg(QLocale().toString(0.0), QLocale().toString(kMaxPoints));
    if (!error.isEmpty()) {
        zt::platform::prompter().Message(this, error, windowTitle(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    m_points = value;
    accept();
}

} // namespace kvx
