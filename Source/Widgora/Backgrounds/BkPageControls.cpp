#include "Widgora/Backgrounds/BkPageControls.h"

#include "Widgora/Texts/FillEffectsTexts.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

namespace kvx::nmBkPageControls {

QGroupBox *frame(QWidget *parent, std::uint32_t text, int id)
{
    auto *box = new QGroupBox(nmFillText::fillString(text), parent);
    box->setObjectName(QString::number(id));
    return box;
}

QLabel *label(QWidget *parent, std::uint32_t text, int id)
{
    auto *shown = new QLabel(nmFillText::fillString(text), parent);
    shown->setObjectName(QString::number(id));
    return shown;
}

QRadioButton *radio(QWidget *parent, QButtonGroup *group, std::uint32_t text, int id, int value)
{
    auto *button = new QRadioButton(nmFillText::fillString(text), parent);
    button->setObjectName(QString::number(id));
    group->addButton(button, value);
    return button;
}

void setChecked(QButtonGroup *group, int value)
{
    if (QAbstractButton *button = group->button(value)) {
        button->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

} // namespace kvx::nmBkPageControls
