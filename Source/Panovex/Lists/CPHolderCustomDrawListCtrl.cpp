#include "Panovex/Lists/CPHolderCustomDrawListCtrl.h"

#include "Panovex/Lists/CodePageHolder.h"

namespace kvx {

CCPHolderCustomDrawListCtrl::CCPHolderCustomDrawListCtrl(CListDecorModel *model,
                                                         ICodePageHolder *holder, bool ownsModel,
                                                         QWidget *parent)
    : CCustomDecoratedListCtrl(model, ownsModel, parent)
    , m_holder(holder)
{}

CCPHolderCustomDrawListCtrl::~CCPHolderCustomDrawListCtrl() = default;

const QFont *CCPHolderCustomDrawListCtrl::FontForSubItem(int item, int subItem, unsigned state,
                                                         long data)
{
    if (const QFont *decorated =
            CCustomDecoratedListCtrl::FontForSubItem(item, subItem, state, data))
        return decorated;
    if (!m_holder)
        return nullptr;
    const auto field = m_columnFields.find(subItem);
    const auto person = m_rowPersons.find(item);
    if (field == m_columnFields.end() || person == m_rowPersons.end())
        return nullptr;
    const QFont *font = nullptr;
    if (m_holder->GetPersonFieldFont(field->second, person->second, &font) == 0 && font)
        return font;
    return nullptr;
}

bool CCPHolderCustomDrawListCtrl::SetItemTextCP(long item, long subItem, const QString *text,
                                                long personId, long fieldId)
{
    if (!text)
        return false;
    if (item >= GetItemCount())
        InsertItem(static_cast<int>(item), *text);
    if (!SetItemText(static_cast<int>(item), static_cast<int>(subItem), *text))
        return false;
    m_rowPersons.emplace(static_cast<int>(item), personId);
    if (fieldId < 0)
        return true;
    m_columnFields.emplace(static_cast<int>(subItem), fieldId);
    return true;
}

} // namespace kvx
