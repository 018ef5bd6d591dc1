#include "Corvalin/Drawings/AuxLineFinder.h"

#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XIterator.h"

namespace kvxutils {

CAuxLineFinder::CAuxLineFinder(kvx::CPosition &first, kvx::CPosition &second)
{
    if (first.ChartObject() != second.ChartObject() || !first.Record() || !second.Record())
        return;
    m_chart = first.ChartObject();
    m_first = first.Record();
    m_second = second.Record();
}

void CAuxLineFinder::Collect(kvx::CStdListIterator &into) const
{
    if (!m_chart || !m_first || !m_second)
        return;
    // The chart's own lines, in the chart's order: a line belongs to the chart that holds it.
    kvx::XPtr<kvx::XIterator> lines;
    m_chart->GetChildren(kvx::ciAuxLine, &lines);
    kvx::XPtr<kvx::XObj> element;
    while (lines && lines->Next(element)) {
        kvx::CDataUnknown *data = element ? element->AsDataUnknown() : nullptr;
        auto *line = dynamic_cast<kvx::CAuxLine *>(data);
        kvx::CDataUnknown *format = line ? line->EndsFormat() : nullptr;
        kvx::CAuxFmt *ends = format ? format->AsAuxFmt() : nullptr;
        if (ends && ends->Box(0) == static_cast<kvx::CDataUnknown *>(m_first) &&
            ends->Box(1) == static_cast<kvx::CDataUnknown *>(m_second))
            into.append(element.Get());
    }
}

long GetAuxLines(kvx::XChPosition *a, kvx::XChPosition *b, kvx::XPtr<kvx::XIterator> *out,
                 bool oneWay)
{
    kvx::XPtr<kvx::CStdListIterator> lines;
    lines.Assign(new kvx::CStdListIterator);
    auto *first = kvx::CPosition::Of(a);
    auto *second = kvx::CPosition::Of(b);
    if (first && second) {
        CAuxLineFinder(*first, *second).Collect(*lines);
        if (!oneWay)
            CAuxLineFinder(*second, *first).Collect(*lines);
    }
    lines->xiRestart();
    const long count = lines->xiGetSize();
    if (out)
        *out = kvx::XPtr<kvx::XIterator>(lines.Get());
    return count;
}

} // namespace kvxutils
