#include "Panovex/ValueEntry/FontSizeHolderEx.h"

#include "Panovex/ValueEntry/ToolbarSink.h"
#include "Panovex/WindowUtils/CommonAtoI.h"

#include <QtWidgets/QListWidget>

namespace kvx::nmZTUI::ToolBar {

CFontSizeHolderEx::CFontSizeHolderEx(IHolderSite *site, unsigned commandId)
    : CToolbarDataHolder(site, commandId)
{}

CFontSizeHolderEx::~CFontSizeHolderEx() = default;

bool CFontSizeHolderEx::SetFontSize(int size)
{
    if (size < kMinSize || size > kMaxSize || size == m_nFontSize)
        return false;
    m_nFontSize = size;
    Redraw();
    return true;
}

void CFontSizeHolderEx::SetIndetermined()
{
    if (m_nFontSize == kIndeterminate)
        return;
    m_nFontSize = kIndeterminate;
    Redraw();
}

void CFontSizeHolderEx::Update(int size)
{
    if (size < kMinSize || size > kMaxSize)
        SetIndetermined();
    else
        SetFontSize(size);
}

QString CFontSizeHolderEx::GetStringValue() const
{
    return m_nFontSize == kIndeterminate ? QString() : QString::number(m_nFontSize);
}

void CFontSizeHolderEx::FillToolbarListBox(QListWidget *list)
{
    if (!list)
        return;
    list->clear();
    std::vector<int> sizes = {8, 9, 10, 11, 12};
    for (int size = 14; size <= 28; size += 2)
        sizes.push_back(size);
    for (int size : {36, 48, 72})
        sizes.push_back(size);
    for (int size : sizes) {
        auto *item = new QListWidgetItem(QString::number(size), list);
        item->setData(kItemDataRole, size);
    }
    SelectEntry(list, GetStringValue());
}

bool CFontSizeHolderEx::OnTextFieldTextSet(IToolbarSink *sink, const QString &text)
{
    int size = 0;
    if (!CommonAtoI(text, kMinSize, kMaxSize, size, true))
        return false;
    if (sink)
        sink->OnToolbarValue(unsigned(size), m_nCmdID);
    return true;
}

} // namespace kvx::nmZTUI::ToolBar
