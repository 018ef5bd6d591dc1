#include "Panovex/Sorting/SortInfo.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Panovex/Sorting/SortDlg.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <optional>

namespace kvx {

namespace {

constexpr int sortInfoPictureField = 5;

/// The name of a field definition that has one (it may be empty); none for a missing
/// definition or one without a name.
std::optional<QString> sortInfoFieldName(XChFieldDef *field)
{
    CDataUnknown *data = field ? static_cast<XObj *>(field)->AsDataUnknown() : nullptr;
    if (!data || !data->HasName())
        return std::nullopt;
    XVariant text;
    data->GetDisplayName(text);
    return text.GetKind() == xvText ? text.GetText() : QString();
}

} // namespace

void CSortInfo::SetProject(XProject *project)
{
    m_project = project;
}

CSortInfo::CSortInfo(XProject *project)
    : m_project(project)
{
    Init();
}

void CSortInfo::Init()
{
    for (int slot = 0; slot < kKeys; ++slot) {
        m_sortKeys[slot].clear();
        m_ascending[slot] = true;
    }
    FillFieldLists(false);
}

void CSortInfo::FillFieldLists(bool namedSortable)
{
    m_allFields.clear();
    m_sortableFields.clear();
    XPtr<XIterator> list;
    if (auto *chartProject = dynamic_cast<XChProject *>(m_project.Get()))
        chartProject->GetFieldDefs(&list);
    for (const XPtr<XObj> &object : listedObjects(list.Get())) {
        XChFieldDef *field = object->AsFieldDef();
        const std::optional<QString> name = sortInfoFieldName(field);
        if (!name)
            continue;
        if (!name->isEmpty())
            m_allFields << *name;
        if (field->FieldType() != sortInfoPictureField && (!namedSortable || !name->isEmpty()))
            m_sortableFields << *name;
    }
}

CSortInfo::CSortInfo(const CSortInfo &other) = default;
CSortInfo &CSortInfo::operator=(const CSortInfo &other) = default;
CSortInfo::~CSortInfo() = default;

void CSortInfo::setStrInfo(int slot, const QString &key, bool ascending)
{
    if (slot < 0 || slot >= kKeys)
        return;
    m_sortKeys[slot] = key;
    m_ascending[slot] = ascending;
}

const QString &CSortInfo::getStrInfo(int slot, bool &ascending) const
{
    // A slot past the three keys has no key: empty and ascending.
    static const QString none;
    if (slot < 0 || slot >= kKeys) {
        ascending = true;
        return none;
    }
    ascending = m_ascending[slot];
    return m_sortKeys[slot];
}

bool CSortInfo::CanShowSortDialog() const
{
    return !m_project || !m_sortableFields.isEmpty();
}

int CSortInfo::SortDialogResult(int accepted) const
{
    return accepted == QDialog::Accepted && !IsSortEmpty() ? zt::platform::IDOK
                                                           : zt::platform::IDCANCEL;
}

int CSortInfo::doSortDlgModal(QWidget *parent, unsigned int captionId)
{
    if (!CanShowSortDialog())
        return zt::platform::IDCANCEL;
    CSortDlg dialog(this, kSortDialogTemplate, parent, captionId);
    return SortDialogResult(zt::platform::prompter().RunModal(&dialog));
}

} // namespace kvx
