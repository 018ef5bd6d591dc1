#pragma once
// IPersonToDeleteList: where the collection of a box's dependants puts the person of each box
// it takes along. CPersonToDeleteList appends them to a list of model objects: the person a
// position's record shows, nothing for a position that shows none.

#include "Panovex/ChartView/XObjList.h"

namespace kvx {

class XChPosition;

class IPersonToDeleteList
{
public:
    virtual ~IPersonToDeleteList() = default;
    /// Adds the person of `position`, when it has one.
    virtual void AddPosition(XChPosition *position) = 0;
};

class CPersonToDeleteList final : public IPersonToDeleteList
{
public:
    /// The persons go to `persons`, which outlives this object.
    explicit CPersonToDeleteList(nmZTUI::View::CXObjList &persons)
        : m_persons(persons)
    {}

    void AddPosition(XChPosition *position) override;

private:
    nmZTUI::View::CXObjList &m_persons;
};

} // namespace kvx
