#include "ZentrelClient/Frame/ViewsTemplateFile.h"

namespace kvx {

ViewsTemplateFile::ViewsTemplateFile(QString path, QString name, int order)
    : m_path(std::move(path))
    , m_name(std::move(name))
    , m_order(order)
{}

ViewsTemplateFile::~ViewsTemplateFile() = default;

int ViewsTemplateFile::Compare(const ViewsTemplateFile *a, const ViewsTemplateFile *b)
{
    const int orderA = a ? a->m_order : kOriginalLayoutOrder;
    const int orderB = b ? b->m_order : kOriginalLayoutOrder;
    if (orderA != orderB)
        return orderA < orderB ? -1 : 1;
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    return QString::compare(a->m_name, b->m_name, Qt::CaseInsensitive);
}

} // namespace kvx
