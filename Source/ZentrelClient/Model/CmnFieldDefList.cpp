#include "ZentrelClient/Model/CmnFieldDefList.h"

#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>

namespace kvx {

CCmnFieldDefList::CCmnFieldDefList(XProject *project)
{
    XPtr<XIterator> fields;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&fields);
    if (!fields)
        return;
    fields->xiRestart();
    for (XObj *item = nullptr; fields->xiGetNext(&item);) {
        XPtr<XObj> held;
        held.Attach(item);
        auto *object = dynamic_cast<XObject *>(item);
        if (object && object->IsDeleted())
            continue;
        if (std::unique_ptr<CCmnFieldDef> copy = CCmnFieldDef::Of(item->AsFieldDef()))
            m_copies.push_back(std::move(copy));
    }
}

CCmnFieldDef &CCmnFieldDefList::AddNew(const QString &name, std::int32_t typeWord)
{
    m_copies.push_back(CCmnFieldDef::New(m_nextTemporaryId--, name, typeWord));
    return *m_copies.back();
}

CCmnFieldDef *CCmnFieldDefList::Find(long id) const
{
    const auto found = std::find_if(m_copies.begin(), m_copies.end(),
                                    [id](const auto &copy) { return copy->getID() == id; });
    return found == m_copies.end() ? nullptr : found->get();
}

CCmnFieldDef *CCmnFieldDefList::FindByName(const QString &name) const
{
    const auto found = std::find_if(m_copies.begin(), m_copies.end(), [&name](const auto &copy) {
        return copy->GetState() != CCmnFieldDef::EState::Deleted && copy->GetName() == name;
    });
    return found == m_copies.end() ? nullptr : found->get();
}

bool CCmnFieldDefList::HasNewFieldDefs() const
{
    return std::any_of(m_copies.begin(), m_copies.end(), [](const auto &copy) {
        return copy->GetState() == CCmnFieldDef::EState::New;
    });
}

} // namespace kvx
