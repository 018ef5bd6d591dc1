#include "Stepmora/Sheets/XLegendPropSheet.h"

#include "Stepmora/Texts/ChartSheetTexts.h"

#include <QtWidgets/QPushButton>

namespace kvx {

CXLegendPropSheet::CXLegendPropSheet(const QString &caption, CStdPropList *list, QWidget *parent,
                                     unsigned startPage)
    : CXNewPropSheet(caption, list, parent, startPage)
{
    setObjectName(QStringLiteral("legendSheet"));
    SetScopePanel(false);
}

void CXLegendPropSheet::GetButtons(std::vector<ButtonInfo> &buttons)
{
    CXNewPropSheet::GetButtons(buttons);
    buttons.push_back(
        {nmChartSheetText::chartSheetString(nmChartSheetText::kAuto), kAutoId, kLeftGroup});
}

void CXLegendPropSheet::OnInitDialog()
{
    CXNewPropSheet::OnInitDialog();
    if (auto *button = qobject_cast<QPushButton *>(Control(kAutoId))) {
        button->setEnabled(m_hasConditions);
        // Every conditional format becomes an entry, then the sheet closes as OK does.
        connect(button, &QPushButton::clicked, this, [this] { accept(); });
    }
}

} // namespace kvx
