// Finding and selecting from a search request: the command line's find (criteria on fields,
// or a person's name), the viewer's select-box request (a field's value), and the selection
// of a person by the position the person holds.

#include "TessarinEdit/View/ZTViewFind.h"

#include "TessarinEdit/View/ZTView.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Services/Comparer.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewUpdator.h"

#include <vector>

namespace kvx {

namespace {

/// A field of a text kind (its values are matched by containment).
constexpr int ztFindTextFieldType = 0x101;
/// The type word of a person's name field.
constexpr int ztFindNameFieldType = 0x702;

/// The positions of the view's hierarchy, in its order: those of `subChart` only when given,
/// else those of `chart`.
std::vector<CPosition *> ztFindPositions(XChHierarchy *hierarchy, XChart *chart,
                                         XChSubChart *subChart)
{
    struct SWalk
    {
        std::vector<CPosition *> out;
        XChart *chart;
        XChSubChart *subChart;
    } walk{{}, chart, subChart};
    if (!hierarchy)
        return {};
    hierarchy->VisitPositions(
        [](XChPosition *position, void *data) {
            auto &walk = *static_cast<SWalk *>(data);
            CPosition *box = CPosition::Of(position);
            if (!box)
                return;
            if (walk.subChart) {
                XPtr<XObj> own;
                if (!box->GetSubChart(&own) || own.Get() != walk.subChart)
                    return;
            } else {
                XPtr<XChart> own;
                if (!box->GetChart(&own) || own.Get() != walk.chart)
                    return;
            }
            walk.out.push_back(box);
        },
        &walk);
    return walk.out;
}

/// Whether a search passes over the position: clones, groups, hidden and intermediate boxes.
bool ztFindSkipped(CPosition *position)
{
    const std::uint32_t flags = position->GetFlags(false);
    const int kind = position->GetKind();
    return (flags & (zpfClone | zpfHidden | zpfIntermediate)) != 0 || kind == 5 || kind == 6;
}

/// The position's value of a field definition as text; empty when it holds none.
QString ztFindValueText(CPosition *position, int fieldDefId)
{
    XPtr<XObj> found;
    if (!position->FindField(fieldDefId, &found) || !found)
        return {};
    QString text;
    CComparer::GetFieldText(text, dynamic_cast<XChField *>(found.Get()));
    return text;
}

/// The name a field of the position shows for a definition; empty without the field.
QString ztFindFieldName(CPosition *position, int fieldDefId)
{
    XPtr<XObj> found;
    CFieldFmt *field =
        position->FindField(fieldDefId, &found) ? CFieldFmt::Of(found.Get()) : nullptr;
    XVariant shown;
    if (field && field->HasName())
        field->GetDisplayName(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

CProjectServices *ztFindProject(CZTView &view)
{
    XChSubChart *subChart = view.GetXSubChart();
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    return object ? ProjectOf(object) : nullptr;
}

} // namespace

void CZTViewFind::DoSelectPerson(XChPerson *person)
{
    if (!m_view.GetSelection() || !m_view.GetTessarin() || !person)
        return;
    CZTSelChanger changer(&m_view, false);
    CZTViewUpdator updator(&m_view);
    m_view.ClearSelection(true, false, true);
    XChPosition *chosen = nullptr;
    for (CPosition *position :
         ztFindPositions(m_view.getXHierarchy(), m_view.GetXChart(), nullptr)) {
        XPtr<XChRecord> record;
        XPtr<XChPerson> holder;
        if (!position->GetRecord(&record) || !record || !record->GetPerson(&holder) ||
            holder.Get() != person)
            continue;
        chosen = position;
        XPtr<XObj> own;
        if (position->GetSubChart(&own) && own.Get() == m_view.GetXSubChart())
            break;
    }
    if (chosen)
        m_view.DoSelectPosition(chosen, false, false);
}

CZTViewFind &CZTView::Finding()
{
    return *m_find;
}

void CZTViewFind::doFindFromCommandLine(const QString &text,
                                        const std::vector<STQyvFindStruct> &criteria,
                                        bool inSubChartOnly)
{
    m_commandLineFind = text;
    m_commandLineFound = false;
    if (criteria.empty() && text.isEmpty())
        return;
    CProjectServices *project = ztFindProject(m_view);
    const QString wanted = text.toLower();
    for (CPosition *position : ztFindPositions(m_view.getXHierarchy(), m_view.GetXChart(),
                                               inSubChartOnly ? m_view.GetXSubChart() : nullptr)) {
        if (m_commandLineFound)
            break;
        if (ztFindSkipped(position))
            continue;
        if (!criteria.empty()) {
            bool all = true;
            for (const STQyvFindStruct &criterion : criteria) {
                CFieldDef *definition =
                    project ? project->Fields().FieldDefById(criterion.fieldDefId) : nullptr;
                const QString value = ztFindValueText(position, criterion.fieldDefId).toLower();
                const QString sought = criterion.text.toLower();
                const bool textField = definition && definition->TypeWord() == ztFindTextFieldType;
                if (textField ? !value.contains(sought) : value != sought) {
                    all = false;
                    break;
                }
            }
            if (all) {
                m_commandLineFound = true;
                m_view.DoSelectPosition(position, false, false);
            }
            continue;
        }
        XPtr<XChRecord> record;
        XPtr<XChPerson> person;
        if (!position->GetRecord(&record) || !record || !record->GetPerson(&person) || !person)
            continue;
        CDataUnknown *designated = project ? project->Fields().DesignatedField(1) : nullptr;
        CFieldDef *nameField = designated ? designated->AsFieldDefinition() : nullptr;
        if (!nameField || nameField->TypeWord() != ztFindNameFieldType)
            continue;
        if (ztFindValueText(position, int(nameField->CDataTNamed::GetId()))
                .toLower()
                .contains(wanted)) {
            m_commandLineFound = true;
            DoSelectPerson(person.Get());
        }
    }
    m_commandLineFind.clear();
}

bool CZTViewFind::IsCommandLineFound() const
{
    return m_commandLineFound;
}

bool CZTViewFind::doQySelectBox(const QString &fieldName, const QString &value, int flag)
{
    (void)flag; // kept by the request's caller, read by nobody
    CProjectServices *project = ztFindProject(m_view);
    if (!project)
        return false;
    bool found = false;
    for (CPosition *position :
         ztFindPositions(m_view.getXHierarchy(), m_view.GetXChart(), nullptr)) {
        if (found)
            break;
        for (const XPtr<CDataUnknown> &entry : project->Fields().FieldDefsInOrder()) {
            CFieldDef *definition = entry ? entry->AsFieldDefinition() : nullptr;
            if (!definition)
                continue;
            const int id = int(definition->CDataTNamed::GetId());
            if (!fieldName.isEmpty() && ztFindFieldName(position, id) != fieldName)
                continue;
            if (ztFindValueText(position, id) == value) {
                found = true;
                m_view.DoSelectPosition(position, false, false);
                break;
            }
        }
    }
    return found;
}

} // namespace kvx
