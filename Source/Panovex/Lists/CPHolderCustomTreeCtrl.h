#pragma once
// CCPHolderCustomTreeCtrl: a custom-drawn tree of persons showing one field; each item is
// painted in the font the code-page holder gives for that field of the item's person. An
// item's person is forgotten when the item leaves the tree, so that an item made later in its
// place does not inherit it.

#include "Panovex/Lists/CustomDrawTreeCtrl.h"

#include <unordered_map>

namespace kvx {

class ICodePageHolder;

class CCPHolderCustomTreeCtrl : public CCustomDrawTreeCtrl
{
    Q_OBJECT

public:
    /// The item data roles of an item's image and selected image.
    static constexpr int ImageRole = Qt::UserRole + 41;
    static constexpr int SelectedImageRole = Qt::UserRole + 42;

    explicit CCPHolderCustomTreeCtrl(ICodePageHolder *holder = nullptr, long fieldId = -1,
                                     QWidget *parent = nullptr);
    ~CCPHolderCustomTreeCtrl() override;

    bool IsNotifyItemDraw() override { return true; }
    const QFont *FontForItem(HTREEITEMW item, unsigned state, long data) override;
    virtual void SetFieldId(long fieldId) { m_fieldId = fieldId; }
    void SetCodePageHolder(ICodePageHolder *holder) { m_holder = holder; }

    /// Inserts an item under `parent` (the top level when null) after `after` (at the end
    /// when null) and records its person; none for a null text.
    HTREEITEMW InsertItemCP(const QString *text, int image, int selectedImage, long personId,
                            HTREEITEMW parent = nullptr, HTREEITEMW after = nullptr);
    HTREEITEMW InsertItemCP(const QString *text, long personId, HTREEITEMW parent = nullptr,
                            HTREEITEMW after = nullptr);

private:
    HTREEITEMW insert(const QString &text, HTREEITEMW parent, HTREEITEMW after);
    void recordPerson(HTREEITEMW item, long personId);
    void forgetItems(const QModelIndex &parent, int first, int last);

    long m_fieldId = -1;
    ICodePageHolder *m_holder = nullptr;
    std::unordered_map<HTREEITEMW, long> m_itemPersons;
};

} // namespace kvx
