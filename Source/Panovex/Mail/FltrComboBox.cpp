#include "Panovex/Mail/FltrComboBox.h"

#include "Panovex/Mail/FltrComboDelegate.h"
#include "Smorvale/Model/IMailSelector.h"

#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>

namespace kvx::MailAddress {

CFltrComboBox::CFltrComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new CFltrComboDelegate(this));
}

QString CFltrComboBox::EntireChartText()
{
    return QStringLiteral("Entire Chart");
}

int CFltrComboBox::AddSelectorItem(const QString &name, int kind, IMailSelector *selector)
{
    const int index = count();
    addItem(name);
    if (count() != index + 1)
        return -1;
    setItemData(index, QVariant::fromValue(static_cast<void *>(selector)), kSelectorRole);
    setItemData(index, kind, kKindRole);
    setItemData(index, m_doubleHeight, CFltrComboBox::kDoubleHeightRole);
    return index;
}

IMailSelector *CFltrComboBox::SelectorAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return static_cast<IMailSelector *>(itemData(index, kSelectorRole).value<void *>());
}

QString CFltrComboBox::ShownText() const
{
    if (currentIndex() < 0)
        return {};
    if (itemData(currentIndex(), kKindRole).toInt() == IMailSelector::skChart)
        return EntireChartText();
    return currentText();
}

void CFltrComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // A chart's entry shows "Entire Chart", indented; the rest their text, shifted.
    const bool chart =
        currentIndex() >= 0 &&
        itemData(currentIndex(), kKindRole).toInt() == IMailSelector::skChart;
    option.currentText = ShownText();
    QRect area = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                         QStyle::SC_ComboBoxEditField, this);
    area.adjust(kShift + (chart ? kIndent : 0), 0, 0, 0);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, option.currentText);
}

} // namespace kvx::MailAddress
