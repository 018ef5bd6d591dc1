#include "Panovex/ValueEntry/LevelHolder.h"

#include "Panovex/ValueEntry/HolderButton.h"
#include "Panovex/ValueEntry/ToolbarSink.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QListWidget>

#include <algorithm>
#include <optional>

namespace kvx::nmZTUI::ToolBar {

CLevelHolder::CLevelHolder(IHolderSite *site, unsigned commandId)
    : CToolbarDataHolder(site, commandId)
{}

CLevelHolder::~CLevelHolder() = default;

QString CLevelHolder::Formatted(int level) const
{
    QString text = m_strFormat;
    const qsizetype at = text.indexOf(QLatin1String("%d"));
    if (at >= 0)
        text.replace(at, 2, QString::number(level));
    return text;
}

void CLevelHolder::SetLevel(int level, int count)
{
    m_nLevelCount = count;
    if (level == m_nLevel)
        return;
    m_nLevel = level;
    Redraw();
}

QString CLevelHolder::GetStringValue() const
{
    return Formatted(m_nLevel);
}

void CLevelHolder::FillToolbarListBox(QListWidget *list)
{
    if (!list)
        return;
    for (int level = 1; level <= m_nLevelCount; ++level) {
        auto *item = new QListWidgetItem(Formatted(level), list);
        item->setData(kItemDataRole, level);
    }
    list->setCurrentRow(m_nLevel - 1 < list->count() ? m_nLevel - 1 : -1);
}

bool CLevelHolder::OnListBoxSelEndOK(IToolbarSink *sink, QListWidget &list)
{
    const int row = list.currentRow();
    if (row >= 0 && list.item(row)->isSelected() && sink)
        sink->OnToolbarValue(unsigned(row + 1), m_nCmdID);
    return true;
}

bool CLevelHolder::GetListSize(const CHolderButton *button, QSize &size)
{
    static std::optional<QSize> entry;
    if (!button)
        return false;
    if (!entry) {
        const QFontMetrics metrics(button->barFont);
        const QString text = Formatted(1);
        entry = QSize(metrics.horizontalAdvance(text) + 4, metrics.height() + 2);
    }
    if (!button->textField)
        return false;
    const int height = entry->height() * m_nLevelCount;
    size = QSize(std::max(button->dropDownWidth, entry->width()),
                 std::min(button->maxDropDownHeight, height));
    return true;
}

} // namespace kvx::nmZTUI::ToolBar
