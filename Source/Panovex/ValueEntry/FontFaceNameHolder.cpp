#include "Panovex/ValueEntry/FontFaceNameHolder.h"

#include "Panovex/DialogParts/FontFaceNameHelper.h"
#include "Panovex/ValueEntry/ToolbarSink.h"

#include <QtWidgets/QListWidget>

namespace kvx::nmZTUI::ToolBar {

static_assert(CToolbarDataHolder::kItemDataRole == CFontFaceNameHelper::kFontIndexRole);

CFontFaceNameHolder::CFontFaceNameHolder(IHolderSite *site, unsigned commandId)
    : CToolbarDataHolder(site, commandId)
{}

CFontFaceNameHolder::~CFontFaceNameHolder() = default;

void CFontFaceNameHolder::SetFontFaceName(const QString &face)
{
    if (face == m_strFontFaceName)
        return;
    m_strFontFaceName = face;
    Redraw();
}

void CFontFaceNameHolder::FillToolbarListBox(QListWidget *list)
{
    if (!list)
        return;
    CFontFaceNameHelper::FillListBox(list);
    SelectEntry(list, m_strFontFaceName);
}

bool CFontFaceNameHolder::OnListBoxGetStyles(unsigned &styles)
{
    styles |= kSortedListStyle;
    return true;
}

bool CFontFaceNameHolder::OnListBoxItemMeasure(const CHolderButton *button, QListWidget &list,
                                               int item, QSize &size)
{
    (void)button;
    return CFontFaceNameHelper::MeasureItemListBox(&list, item, size);
}

bool CFontFaceNameHolder::OnListBoxItemDraw(const CHolderButton *button, QListWidget &list,
                                            QPainter &painter, const QRect &rect, int item,
                                            bool selected)
{
    (void)button;
    return CFontFaceNameHelper::DrawItemListBox(&list, painter, rect, item, selected);
}

bool CFontFaceNameHolder::OnListBoxSelEndOK(IToolbarSink *sink, QListWidget &list)
{
    int data = 0;
    if (SelectedItemData(list, data) && sink)
        sink->OnToolbarValue(unsigned(data), m_nCmdID);
    return true;
}

} // namespace kvx::nmZTUI::ToolBar
