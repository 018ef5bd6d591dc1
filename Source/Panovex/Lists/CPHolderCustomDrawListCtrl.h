#pragma once
// CCPHolderCustomDrawListCtrl: a decorated list whose columns are fields and whose rows are
// persons; each cell is painted in the font its code-page holder gives for that field of that
// person.

#include "Panovex/Lists/CustomDecoratedListCtrl.h"

#include <map>

namespace kvx {

class ICodePageHolder;

class CCPHolderCustomDrawListCtrl : public CCustomDecoratedListCtrl
{
    Q_OBJECT

public:
    explicit CCPHolderCustomDrawListCtrl(CListDecorModel *model = nullptr,
                                         ICodePageHolder *holder = nullptr, bool ownsModel = false,
                                         QWidget *parent = nullptr);
    ~CCPHolderCustomDrawListCtrl() override;

    void SetCodePageHolder(ICodePageHolder *holder) { m_holder = holder; }
    const QFont *FontForSubItem(int item, int subItem, unsigned state, long data) override;

    /// Puts a cell text (an item is inserted first when the index is not below the count)
    /// and records the cell's person and field; false for a null text or a cell not written.
    virtual bool SetItemTextCP(long item, long subItem, const QString *text, long personId,
                               long fieldId);

    const std::map<int, long> &ColumnFields() const { return m_columnFields; }
    const std::map<int, long> &RowPersons() const { return m_rowPersons; }

private:
    ICodePageHolder *m_holder = nullptr;
    std::map<int, long> m_columnFields;
    std::map<int, long> m_rowPersons;
};

} // namespace kvx
