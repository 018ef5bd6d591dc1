#pragma once

// A chart's rule set for the tests of what refers to rules: it holds its rules in the order
// they were attached, finds them by id and lists them.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/StdListIterator.h"

#include <algorithm>
#include <vector>

namespace kvx::test {

class RuleSetStandIn final : public CDataHolded
{
public:
    RuleSetStandIn(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    int GetClassId() override { return ciClamping; }
    bool AcceptChild(CDataUnknown *child) override
    {
        rules.emplace_back(child);
        return true;
    }
    void RemoveChild(CDataUnknown *child) override
    {
        std::erase_if(rules,
                      [child](const XPtr<CDataUnknown> &rule) { return rule.Get() == child; });
    }
    bool FindChild(int, int id, XPtr<XObj> *out) override
    {
        for (const XPtr<CDataUnknown> &rule : rules) {
            if (rule->GetId() == id) {
                *out = XPtr<XObj>(static_cast<XDataUnknown *>(rule.Get()));
                return true;
            }
        }
        return false;
    }
    void GetChildren(int, XPtr<XIterator> *out) override
    {
        XPtr<CStdListIterator> list;
        list.Assign(new CStdListIterator);
        for (const XPtr<CDataUnknown> &rule : rules)
            list->append(static_cast<XDataUnknown *>(rule.Get()));
        *out = XPtr<XIterator>(list.Get());
    }
    void Finalize() override
    {
        rules.clear();
        CDataHolded::Finalize();
    }
    std::vector<XPtr<CDataUnknown>> rules;

private:
    ~RuleSetStandIn() override = default;
};

} // namespace kvx::test
