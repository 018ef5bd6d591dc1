#include "ZentrelClient/Model/Copy/SubChartPaste.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Copy/BranchCopy.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "ZentrelClient/Model/Copy/AuxLinePaste.h"
#include "ZentrelClient/Model/Copy/DrawingPaste.h"
#include "ZentrelClient/Model/Copy/PastedBranches.h"
#include "ZentrelClient/Model/Copy/PropPasteCopier.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/PasteTexts.h"

#include <algorithm>

namespace kvx {

namespace {

/// The names of the sub-charts of the chart that holds `subChart`.
std::vector<QString> subChartNamesBeside(XChSubChart *subChart)
{
    std::vector<QString> names;
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    CChart *chart = own ? own->OwnerChart() : nullptr;
    if (!chart)
        return names;
    XPtr<XIterator> all;
    chart->GetSubCharts(&all);
    XPtr<XObj> next;
    while (all && all->Next(next)) {
        QString name;
        if (CSubChart *each = CSubChart::Of(next.Get()); each && each->GetSubChartName(&name))
            names.push_back(name);
    }
    return names;
}

QString nameOf(XChSubChart *subChart)
{
    QString name;
    CSubChart *own = CSubChart::Of(static_cast<XObj *>(subChart));
    if (own)
        own->GetSubChartName(&name);
    return name;
}

} // namespace

CSubChartPaste::CSubChartPaste(CZTModel &model, IXFieldAssigner *assigner,
                               std::set<XObj *> &drawnLines)
    : m_model(model)
    , m_assigner(assigner)
    , m_drawnLines(drawnLines)
{}

QString CSubChartPaste::CopyName(const QString &name, const std::vector<QString> &taken,
                                 int count, const QString &copyText)
{
    const int kinds = std::max(count, 0);
    std::vector<bool> marked(std::size_t(kinds) + 1, false);
    const QString withCopy = name + copyText;
    for (const QString &other : taken) {
        if (!other.startsWith(name, Qt::CaseInsensitive))
            continue;
        if (other.compare(name, Qt::CaseInsensitive) == 0) {
            marked[0] = true;
        } else if (other.compare(withCopy, Qt::CaseInsensitive) == 0) {
            if (kinds >= 1)
                marked[1] = true;
        } else if (other.startsWith(withCopy, Qt::CaseInsensitive)) {
            const QString rest = other.mid(withCopy.size());
            bool number = !rest.isEmpty();
            for (QChar c : rest)
                number = number && c >= u'0' && c <= u'9';
            const int n = number ? rest.toInt(&number) : 0;
            if (number && n > 1 && n <= kinds)
                marked[std::size_t(n)] = true;
        }
    }
    int free = kinds + 1;
    for (int i = 0; i <= kinds; ++i)
        if (!marked[std::size_t(i)]) {
            free = i;
            break;
        }
    if (free == 0)
        return name;
    if (free == 1)
        return withCopy;
    return withCopy + QString::number(free);
}

bool CSubChartPaste::Paste(CPosition *source, CPosition *copy)
{
    if (!source || !copy)
        return true;
    if (source->HasBranchSubChart2())
        return pasteSubChart(source, copy);
    return pasteChildren(source, copy);
}

bool CSubChartPaste::pasteSubChart(CPosition *source, CPosition *copy)
{
    XPtr<XChSubChart> sourceSubChart;
    XPtr<XChPosition> sourceTop;
    if (!source->GetBranchSubChart2(&sourceSubChart, &sourceTop) || !sourceSubChart ||
        !sourceTop)
        return true;
    XPtr<XChSubChart> beside;
    copy->GetSubChart(&beside);
    const std::vector<QString> taken = subChartNamesBeside(beside.Get());
    const QString name = CopyName(nameOf(sourceSubChart.Get()), taken, int(taken.size()) + 1,
                                  pasteText(nmPasteText::kCopySuffix));
    XPtr<XChSubChart> made = m_model.InsertSubChartBreak(static_cast<XChPosition *>(copy), 0,
                                                         &name, true);
    XPtr<XChPosition> top;
    if (!made || !made->GetTopPosition(&top) || !top)
        return false;
    // The new sub-chart looks as the source's (it was made with its parent's look), and its
    // titles are the source's.
    CSubChart *lookOf = CSubChart::Of(static_cast<XObj *>(sourceSubChart.Get()));
    CSubChart *lookTo = CSubChart::Of(static_cast<XObj *>(made.Get()));
    if (!lookOf || !lookTo)
        return false;
    CPropPasteCopier look(nullptr, m_assigner);
    look.propcpy(static_cast<XObj *>(made.Get()), static_cast<XObj *>(sourceSubChart.Get()),
                 nullptr);
    for (int type = 0; type < CSubChart::titleCount; ++type) {
        XPtr<CSubTitle> from;
        XPtr<CSubTitle> to;
        if (lookOf->GetSubTitle(type, &from) && lookTo->GetSubTitle(type, &to) && from && to)
            look.fullcpy(static_cast<XObject *>(to.Get()), static_cast<XObject *>(from.Get()));
    }
    // The sub-chart's own floating objects (its comments go with their boxes), where they
    // stand.
    std::vector<CDrawing *> drawings;
    {
        XPtr<XIterator> all;
        lookOf->GetDrawings(&all);
        XPtr<XObj> next;
        while (all && all->Next(next))
            if (CDrawing *drawing = CDrawing::Of(next.Get()))
                drawings.push_back(drawing);
    }
    const double inPlace[] = {0.0, 0.0};
    if (!drawings.empty() &&
        CDrawingPaste(m_model, made.Get(), nullptr).Paste(drawings, inPlace, nullptr) ==
            CDrawingPaste::EResult::Failed)
        return false;
    CPosition *from = CPosition::Of(sourceTop.Get());
    CPosition *into = CPosition::Of(top.Get());
    if (!from || !into)
        return false;
    // A sub-chart whose top is the box itself (or shows the box's own subordinates) holds the
    // subordinates the paste copied with the box already: they now show on the new sub-chart.
    const bool ownBox = from == source || (from->IsClone() && from->Partner() == source);
    if (!ownBox) {
        CBranchCopy branch(static_cast<XObj *>(top.Get()));
        branch.SetFieldAssigner(m_assigner);
        if (branch.CopyBranch(sourceTop.Get(), false, false) == CBranchCopy::EResult::Failed)
            return false;
    }
    // The sub-chart's auxiliary lines between copied boxes, joined anew between the copies.
    std::vector<CPastedBranches::CPair> tops{{source, copy}};
    if (!ownBox)
        tops.emplace_back(from, into);
    if (CAuxLinePaste(m_model, m_assigner, m_drawnLines).Paste(sourceSubChart.Get(), tops) < 0)
        return false;
    return ownBox ? pasteChildren(source, copy) : pasteChildren(from, into);
}

bool CSubChartPaste::pasteChildren(CPosition *source, CPosition *copy)
{
    const auto &from = source->Children();
    const auto &to = copy->Children();
    // The branch copy keeps the order of the subordinates: pairs by their places.
    if (from.size() != to.size())
        return true;
    for (std::size_t i = 0; i < from.size(); ++i)
        if (!Paste(from[i].Get(), to[i].Get()))
            return false;
    return true;
}

} // namespace kvx
