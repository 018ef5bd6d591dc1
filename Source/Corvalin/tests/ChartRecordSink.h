#pragma once

// A save filter for the chart-file tests: keeps the bytes it is given, and may refuse every
// write once it holds `failAfter` bytes (a sink that fails midway).

#include "Corvalin/Boundary/XSaveFilter.h"
#include "Smorvale/Model/XObj.h"

#include <QtCore/QByteArray>

namespace kvx::test::chart_file {

class KeepingFilter final : public XSaveFilter, public CObj
{
public:
    explicit KeepingFilter(XObj *root = nullptr)
        : m_root(root)
    {}
    bool GetClassList(int, XPtr<XIterator> *out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }
    XObj *GetRootObject() override { return m_root; }
    long Write(const void *data, long count) override
    {
        if (count == 0)
            return 0;
        if (failAfter >= 0 && bytes.size() + count > failAfter)
            return -1;
        bytes.append(static_cast<const char *>(data), count);
        return count;
    }

    QByteArray bytes;
    qsizetype failAfter = -1;

private:
    XObj *m_root;
};

inline XPtr<KeepingFilter> NewFilter(XObj *root = nullptr)
{
    XPtr<KeepingFilter> filter;
    filter.Assign(new KeepingFilter(root));
    return filter;
}

} // namespace kvx::test::chart_file
