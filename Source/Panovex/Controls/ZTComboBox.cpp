#include "Panovex/Controls/ZTComboBox.h"

#include "Panovex/Controls/ZTListBox.h"

#include <QtGui/QHelpEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QToolTip>

namespace kvx {

CZTComboBox::CZTComboBox(QWidget *parent) : QComboBox(parent), m_listBox(new CZTListBox)
{
    setView(m_listBox); // the combo box owns its list from here on
}

CZTComboBox::~CZTComboBox() = default;

QRect CZTComboBox::textArea() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option,
                                   QStyle::SC_ComboBoxEditField, this);
}

int CZTComboBox::OnToolHitTest(const QPoint &point, QString *tipText, QRect *toolRect) const
{
    const QRect area = textArea();
    if (!area.contains(point))
        return -1;
    const QString text = currentText();
    if (fontMetrics().horizontalAdvance(text) <= area.width()) {
        if (tipText)
            tipText->clear();
        return 0;
    }
    if (tipText)
        *tipText = text;
    if (toolRect)
        *toolRect = area;
    return 1;
}

bool CZTComboBox::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QString tip;
        QRect area;
        if (OnToolHitTest(help->pos(), &tip, &area) == 1)
            QToolTip::showText(help->globalPos(), tip, this, area);
        else
            QToolTip::hideText();
        return true;
    }
    return QComboBox::event(event);
}

} // namespace kvx
