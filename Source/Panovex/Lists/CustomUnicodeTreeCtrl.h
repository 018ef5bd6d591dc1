#pragma once
// CCustomUnicodeTreeCtrl: a custom-drawn tree that paints each item in a font able to show
// its text. An item's mask is found at its first paint and kept until the item is deleted.

#include "Panovex/Lists/CodePageFonts.h"
#include "Panovex/Lists/CustomDrawTreeCtrl.h"

#include <QtCore/QLoggingCategory>

#include <unordered_map>

namespace kvx {

Q_DECLARE_LOGGING_CATEGORY(lcUnicodeTree)

class CCustomUnicodeTreeCtrl : public CCustomDrawTreeCtrl
{
    Q_OBJECT

public:
    explicit CCustomUnicodeTreeCtrl(QWidget *parent = nullptr);
    ~CCustomUnicodeTreeCtrl() override;

    bool IsNotifyItemDraw() override { return true; }
    const QFont *FontForItem(HTREEITEMW item, unsigned state, long data) override;

    /// Sets the item's entry (not for a null item).
    void SetItemCodePage(HTREEITEMW item, std::uint32_t mask);
    /// False with -1 for a null item or one without an entry.
    bool GetItemCodePage(HTREEITEMW item, std::uint32_t &mask) const;

protected:
    /// Finds, records and answers the font of an item's text.
    const QFont *SetItemCodePage(HTREEITEMW item, const QString &text);

private:
    void forgetItems(const QModelIndex &parent, int first, int last);

    CCodePageFontCache m_fontCache;
    std::unordered_map<HTREEITEMW, std::uint32_t> m_itemCodePages;
};

} // namespace kvx
