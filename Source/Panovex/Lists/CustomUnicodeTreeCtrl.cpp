#include "Panovex/Lists/CustomUnicodeTreeCtrl.h"

namespace kvx {

Q_LOGGING_CATEGORY(lcUnicodeTree, "zentrel.lists.unicodetree", QtWarningMsg)

using namespace nsCodePageFonts;

CCustomUnicodeTreeCtrl::CCustomUnicodeTreeCtrl(QWidget *parent)
    : CCustomDrawTreeCtrl(parent)
{
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &CCustomUnicodeTreeCtrl::forgetItems);
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_itemCodePages.clear(); });
}

CCustomUnicodeTreeCtrl::~CCustomUnicodeTreeCtrl()
{
    // The base empties the tree after these members are gone.
    disconnect(model(), nullptr, this, nullptr);
}

void CCustomUnicodeTreeCtrl::forgetItems(const QModelIndex &parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        QTreeWidgetItem *gone = ItemOfIndex(model()->index(row, 0, parent));
        if (!gone)
            continue;
        // The item takes its descendants with it.
        std::vector<QTreeWidgetItem *> pending{gone};
        while (!pending.empty()) {
            QTreeWidgetItem *at = pending.back();
            pending.pop_back();
            m_itemCodePages.erase(at);
            for (int child = 0; child < at->childCount(); ++child)
                pending.push_back(at->child(child));
        }
    }
}

void CCustomUnicodeTreeCtrl::SetItemCodePage(HTREEITEMW item, std::uint32_t mask)
{
    if (item)
        m_itemCodePages[item] = mask;
}

bool CCustomUnicodeTreeCtrl::GetItemCodePage(HTREEITEMW item, std::uint32_t &mask) const
{
    const auto found = item ? m_itemCodePages.find(item) : m_itemCodePages.end();
    if (found == m_itemCodePages.end()) {
        mask = kNoSpecialFont;
        return false;
    }
    mask = found->second;
    return true;
}

const QFont *CCustomUnicodeTreeCtrl::SetItemCodePage(HTREEITEMW item, const QString &text)
{
    if (!item)
        return nullptr;
    const std::uint32_t mask = CodePagesOf(text);
    zt::platform::LogFontW font;
    if (!FillCodePageLogFont(font, mask))
        return nullptr;
    const QFont *result = nullptr;
    if (font.lfCharSet != 0)
        result = CacheCodePageFont(m_fontCache, mask, font, false);
    SetItemCodePage(item, font.lfCharSet != 0 ? mask : kNoSpecialFont);
    return result;
}

const QFont *CCustomUnicodeTreeCtrl::FontForItem(HTREEITEMW item, unsigned state, long data)
{
    std::uint32_t mask = 0;
    if (GetItemCodePage(item, mask)) {
        qCDebug(lcUnicodeTree) << "From saved" << static_cast<const void *>(item);
        if (mask != kNoSpecialFont) {
            const auto cached = m_fontCache.find(mask);
            if (cached != m_fontCache.end())
                return cached->second.get();
        }
        return CCustomDrawTreeCtrl::FontForItem(item, state, data);
    }
    qCDebug(lcUnicodeTree) << "Save In Map" << static_cast<const void *>(item);
    return SetItemCodePage(item, item ? item->text(0) : QString());
}

} // namespace kvx
