#include "Widgora/Dialogs/DialogControls.h"

#include <QtWidgets/QDialog>

namespace kvx {

void CDialogControls::Place(QWidget *control, int id, const QRect &at)
{
    control->setObjectName(QString::number(id));
    control->setGeometry(at);
    m_controls[id] = control;
}

QPushButton *CDialogControls::AddButton(QWidget *parent, int id, const QString &text,
                                        const QRect &at)
{
    auto *made = new QPushButton(text, parent);
    made->setAutoDefault(false);
    Place(made, id, at);
    return made;
}

void CDialogControls::AddOkCancel(QDialog *dialog, const QRect &ok, const QRect &cancel)
{
    auto *okButton = new QPushButton(QDialog::tr("OK"), dialog);
    okButton->setDefault(true);
    Place(okButton, 1, ok);
    auto *cancelButton = AddButton(dialog, 2, QDialog::tr("Cancel"), cancel);
    QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
}

QWidget *CDialogControls::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

QPushButton *CDialogControls::Button(int id) const
{
    return qobject_cast<QPushButton *>(Control(id));
}

std::vector<QWidget *> CDialogControls::Controls(std::initializer_list<int> ids) const
{
    std::vector<QWidget *> found;
    for (int id : ids)
        if (QWidget *control = Control(id))
            found.push_back(control);
    return found;
}

} // namespace kvx
