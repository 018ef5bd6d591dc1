#pragma once

// ZTX::CErrorList: the save errors a writer's check finds, walked as an iterator. Unlike the
// plain list iterator it holds a reference to every error it lists.

#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace ZTX {

class CErrorList final : public kvx::CStdListIterator
{
public:
    CErrorList() = default;
    CErrorList(const CErrorList &) = delete;
    CErrorList &operator=(const CErrorList &) = delete;

    /// Keeps a reference to `error` and appends it; null is ignored.
    void Add(kvx::XObj *error);

private:
    ~CErrorList() override = default;

    std::vector<kvx::XPtr<kvx::XObj>> m_held; ///< the references the list keeps
};

} // namespace ZTX
