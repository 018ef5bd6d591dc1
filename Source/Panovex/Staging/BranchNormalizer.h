#pragma once
// Utils::BranchNormalizer<T>: takes out of a list every element that lies below another
// element of the same list, so that a selection names the tops of its branches once each. The
// walk starts at a root and goes down through the elements' children; the elements that stay
// keep their order. Three kinds: staging-tree nodes, boxes of a chart, and persons who report
// to one another.

#include "Smorvale/Model/XPtr.h"

#include <algorithm>
#include <vector>

namespace kvx {

class XChPerson;
class XChPosition;

namespace SAWrap {
class ItemBase;
}

namespace Utils {

template <class T> class BranchNormalizer
{
public:
    explicit BranchNormalizer(std::vector<T *> *list)
        : m_list(list)
    {}
    virtual ~BranchNormalizer() = default;

    /// Walks the branch below `element` (the root of the walk when null).
    void Normalize(T *element = nullptr)
    {
        if (!element)
            element = Root();
        if (!element)
            return;
        bool top = false;
        auto found = std::find(m_list->begin(), m_list->end(), element);
        if (found != m_list->end()) {
            if (m_top)
                m_list->erase(found);
            else {
                m_top = element;
                top = true;
            }
        }
        std::vector<T *> children;
        Children(element, children);
        for (T *child : children)
            if (child && child != element)
                Normalize(child);
        if (top)
            m_top = nullptr;
    }

protected:
    virtual T *Root() = 0;
    virtual void Children(T *element, std::vector<T *> &out) = 0;
    std::vector<T *> &List() { return *m_list; }

private:
    std::vector<T *> *m_list;
    T *m_top = nullptr;
};

} // namespace Utils

namespace SAWrap {

/// Staging-tree nodes: the walk covers the whole tree of the list's first node.
class StagingAreaBranchNormalizer final : public Utils::BranchNormalizer<ItemBase>
{
public:
    using BranchNormalizer::BranchNormalizer;

protected:
    ItemBase *Root() override;
    void Children(ItemBase *element, std::vector<ItemBase *> &out) override;
};

/// Boxes: the walk covers the chart of the list's first box, from its top box.
class PosBranchNormalizer final : public Utils::BranchNormalizer<XChPosition>
{
public:
    using BranchNormalizer::BranchNormalizer;

protected:
    XChPosition *Root() override;
    void Children(XChPosition *element, std::vector<XChPosition *> &out) override;

private:
    XPtr<XChPosition> m_root;
    std::vector<XPtr<XChPosition>> m_held;
};

/// Persons: the walk covers the persons who report to the list's first person.
class OrphanBranchNormalizer final : public Utils::BranchNormalizer<XChPerson>
{
public:
    using BranchNormalizer::BranchNormalizer;

protected:
    XChPerson *Root() override;
    void Children(XChPerson *element, std::vector<XChPerson *> &out) override;

private:
    std::vector<XPtr<XChPerson>> m_held;
};

} // namespace SAWrap
} // namespace kvx
