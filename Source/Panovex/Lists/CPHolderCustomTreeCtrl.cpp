#include "Panovex/Lists/CPHolderCustomTreeCtrl.h"

#include "Panovex/Lists/CodePageHolder.h"

#include <vector>

namespace kvx {

CCPHolderCustomTreeCtrl::CCPHolderCustomTreeCtrl(ICodePageHolder *holder, long fieldId,
                                                 QWidget *parent)
    : CCustomDrawTreeCtrl(parent)
    , m_fieldId(fieldId)
    , m_holder(holder)
{
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &CCPHolderCustomTreeCtrl::forgetItems);
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_itemPersons.clear(); });
}

CCPHolderCustomTreeCtrl::~CCPHolderCustomTreeCtrl()
{
    // The base empties the tree after these members are gone.
    disconnect(model(), nullptr, this, nullptr);
}

void CCPHolderCustomTreeCtrl::forgetItems(const QModelIndex &parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        std::vector<QTreeWidgetItem *> pending{ItemOfIndex(model()->index(row, 0, parent))};
        while (!pending.empty()) {
            QTreeWidgetItem *at = pending.back();
            pending.pop_back();
            if (!at)
                continue;
            m_itemPersons.erase(at);
            for (int child = 0; child < at->childCount(); ++child)
                pending.push_back(at->child(child));
        }
    }
}

const QFont *CCPHolderCustomTreeCtrl::FontForItem(HTREEITEMW item, unsigned state, long data)
{
    const QFont *font = CCustomDrawTreeCtrl::FontForItem(item, state, data);
    if (!item || !m_holder || m_fieldId < 0)
        return font;
    const auto person = m_itemPersons.find(item);
    if (person != m_itemPersons.end())
        m_holder->GetPersonFieldFont(m_fieldId, person->second, &font);
    return font;
}

HTREEITEMW CCPHolderCustomTreeCtrl::insert(const QString &text, HTREEITEMW parent, HTREEITEMW after)
{
    auto *item = new QTreeWidgetItem(QStringList{text});
    const int count = parent ? parent->childCount() : topLevelItemCount();
    int at = count;
    if (after) {
        const int index = parent ? parent->indexOfChild(after) : indexOfTopLevelItem(after);
        if (index >= 0)
            at = index + 1;
    }
    if (parent)
        parent->insertChild(at, item);
    else
        insertTopLevelItem(at, item);
    return item;
}

void CCPHolderCustomTreeCtrl::recordPerson(HTREEITEMW item, long personId)
{
    if (item && personId >= 0)
        m_itemPersons.emplace(item, personId);
}

HTREEITEMW CCPHolderCustomTreeCtrl::InsertItemCP(const QString *text, int image, int selectedImage,
                                                 long personId, HTREEITEMW parent, HTREEITEMW after)
{
    if (!text)
        return nullptr;
    HTREEITEMW item = insert(*text, parent, after);
    item->setData(0, ImageRole, image);
    item->setData(0, SelectedImageRole, selectedImage);
    recordPerson(item, personId);
    return item;
}

HTREEITEMW CCPHolderCustomTreeCtrl::InsertItemCP(const QString *text, long personId,
                                                 HTREEITEMW parent, HTREEITEMW after)
{
    if (!text)
        return nullptr;
    HTREEITEMW item = insert(*text, parent, after);
    recordPerson(item, personId);
    return item;
}

} // namespace kvx
