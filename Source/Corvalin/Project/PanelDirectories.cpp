#include "Corvalin/Project/PanelDirectories.h"

#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Model/IDocumentState.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Persons/Index.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <vector>

namespace kvx {

void CPanelDirectories::Mark()
{
    XVariant mark;
    mark.SetInt(1);
    m_project.Parameters().SetParamValue(CIndex::panelDirectoriesParameter, 0, mark);
}

void CPanelDirectories::Unmark()
{
    m_project.Parameters().RemoveParam(CIndex::panelDirectoriesParameter, -1);
}

bool CPanelDirectories::IsMarked() const
{
    XVariant mark;
    return m_project.Parameters().GetParamValue(CIndex::panelDirectoriesParameter, 0, mark);
}

int CPanelDirectories::SeparateEarlierChart()
{
    if (IsMarked())
        return 0;
    XPtr<XChIndex> search;
    XPtr<XChIndex> tree;
    XPtr<XChIndex> staging;
    if (!m_project.Document().BuiltInIndex(1, &search, true) || !search ||
        !m_project.Document().BuiltInIndex(2, &tree, true) || !tree ||
        !m_project.Document().BuiltInIndex(3, &staging, true) || !staging)
        return 0;
    int changed = 0;
    if (search->GetItemCount() > 0) {
        copyColumns(*tree, *search);
        ++changed;
    }
    if (search->GetItemCount() > 0 || staging->GetItemCount() > 0) {
        copyColumns(*search, *staging);
        ++changed;
    }
    Mark();
    return changed;
}

void CPanelDirectories::copyColumns(XChIndex &target, XChIndex &source)
{
    // The target's columns go with one command.
    XPtr<CStdListIterator> gone;
    gone.Assign(new CStdListIterator);
    std::vector<XPtr<XObj>> kept; // the list iterator does not count its elements
    XPtr<XIterator> columns;
    target.GetItems(&columns);
    XPtr<XObj> each;
    while (columns && columns->Next(each))
        if (each) {
            kept.push_back(each);
            gone->append(each.Get());
        }
    if (!kept.empty()) {
        gone->xiRestart();
        m_project.Project().ExecuteCommand(XCommand(static_cast<XIterator *>(gone.Get())));
    }
    CPropCopier copier;
    copier.fullcpy(static_cast<XObj *>(&target), static_cast<XObj *>(&source));
    columns.Release();
    source.GetItems(&columns);
    while (columns && columns->Next(each)) {
        XPtr<XChIndexItem> column;
        if (!QueryFrom(each.Get(), &column) || !column)
            continue;
        XPtr<XChIndexItem> added;
        if (target.AddField(&added, column->GetId(), nullptr) && added)
            copier.fullcpy(static_cast<XObj *>(added.Get()), static_cast<XObj *>(column.Get()));
    }
}

} // namespace kvx
