#include "Panovex/Sorting/SortExtDlg.h"

#include "Panovex/Resources/DialogUnits.h"
#include "Panovex/Sorting/SortInfoExt.h"
#include "Platform/Prompter/Prompter.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace kvx {

CSortExtDlg::CSortExtDlg(CSortInfoExt *settings, unsigned int templateId, QWidget *parent)
    : CSortDlg(settings, templateId, parent, 0)
    , m_ext(settings)
{
    setWindowTitle(QStringLiteral("Sort Properties"));
    // The scope above the three key rows.
    auto *group = new QGroupBox(QStringLiteral("Sort"), this);
    Place(group, 13115, QRect(7, 30, 172, 48));
    m_scope = new QButtonGroup(this);
    const struct
    {
        int id;
        const char *text;
    } choices[] = {{kEntireChart, "En&tire chart"},
                   {kActiveSubChart, "Acti&ve sub-chart"},
                   {kSelection, "&Selection"}};
    int row = 0;
    for (const auto &choice : choices) {
        auto *button = new QRadioButton(QString::fromUtf8(choice.text), this);
        Place(button, choice.id, QRect(15, 41 + 11 * row, 150, 10));
        m_scope->addButton(button, row++);
    }
    PlaceKeyRows(86);
    Place(Control(zt::platform::IDOK), zt::platform::IDOK, QRect(75, 224, 50, 14));
    Place(Control(zt::platform::IDCANCEL), zt::platform::IDCANCEL, QRect(129, 224, 50, 14));
    setFixedSize(mapDialogRect(QRect(0, 0, 186, 245), font()).size());
}

CSortExtDlg::~CSortExtDlg() = default;

int CSortExtDlg::Scope() const
{
    return m_scope->checkedId();
}

void CSortExtDlg::OnInitDialog()
{
    const int scope = m_ext->m_scope;
    for (int index = 0; index < 3; ++index)
        m_scope->button(index)->setChecked(index == scope);
    CSortDlg::OnInitDialog();
}

void CSortExtDlg::UpdateControls()
{
    CSortDlg::UpdateControls();
    m_scope->button(CSortInfoExt::scopeSelection)->setEnabled(!m_ext->m_noPositionsSelected);
}

void CSortExtDlg::accept()
{
    if (Scope() >= 0) // a scope fixed by the caller shows no choice and stays
        m_ext->m_scope = Scope();
    CSortDlg::accept();
}

} // namespace kvx
