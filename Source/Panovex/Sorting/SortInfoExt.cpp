#include "Panovex/Sorting/SortInfoExt.h"

#include "Panovex/Sorting/SortExtDlg.h"
#include "Platform/Prompter/Prompter.h"

namespace kvx {

CSortInfoExt::CSortInfoExt(XProject *project)
    : CSortInfo(project)
{}

CSortInfoExt::~CSortInfoExt() = default;

void CSortInfoExt::Update()
{
    if (!GetProject()) {
        for (int slot = 0; slot < kKeys; ++slot)
            setStrInfo(slot, QString(), true);
        return;
    }
    FillFieldLists(true);
    // A key is kept while it names a sortable field (as the dialog finds it, whatever the
    // case); one that no longer does is dropped and the keys after it move up.
    int slot = 0;
    while (slot < kKeys) {
        if (m_sortKeys[slot].isEmpty()) {
            for (int rest = slot; rest < kKeys; ++rest)
                setStrInfo(rest, QString(), true);
            break;
        }
        if (m_sortableFields.contains(m_sortKeys[slot], Qt::CaseInsensitive)) {
            ++slot;
            continue;
        }
        for (int later = slot; later + 1 < kKeys; ++later)
            setStrInfo(later, m_sortKeys[later + 1], m_ascending[later + 1]);
        setStrInfo(kKeys - 1, QString(), true);
    }
}

int CSortInfoExt::doSortDlgModal(QWidget *parent)
{
    if (!CanShowSortDialog())
        return zt::platform::IDCANCEL;
    CSortExtDlg dialog(this, kSortExtDialogTemplate, parent);
    return SortDialogResult(zt::platform::prompter().RunModal(&dialog));
}

} // namespace kvx
