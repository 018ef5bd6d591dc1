#include "Panovex/Find/FProcFind.h"

#include "Panovex/Find/FindFindDlg.h"

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FindSelector.h"
#include "Panovex/Find/FindSettingsContainer.h"
#include "Panovex/Find/ReplaceSettings.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"

#include <algorithm>

namespace nsFind {

using namespace kvx;

namespace {

/// Visits the items of one cell of the layout: each field definition shown, by its id (with
/// the definition itself when `definitions` is given).
void visitCell(nsLayoutBox::ICell *cell, std::vector<int> &ids,
               std::vector<XPtr<XChFieldDef>> *definitions)
{
    if (!cell || cell->IsFree())
        return;
    const int count = cell->GetItemCount();
    for (int index = 0; index < count; ++index) {
        nsLayoutBox::ITerm *term = cell->GetTermAt(index);
        kvxl6::ILSItem *item = term ? term->GetLSItem() : nullptr;
        if (!item)
            continue;
        if (!definitions) {
            const int id = item->GetFieldDef(nullptr); // the id alone, no reference taken
            if (id >= 0)
                ids.push_back(id);
            continue;
        }
        XPtr<XChFieldDef> definition;
        const int id = item->GetFieldDef(&definition);
        if (id >= 0) {
            ids.push_back(id);
            definitions->push_back(std::move(definition));
        }
    }
}

/// The field definitions a box's layout shows, in the walk's order.
void shownFields(XChPosition *position, std::vector<int> &ids,
                 std::vector<XPtr<XChFieldDef>> *definitions)
{
    CPosition *box = CPosition::Of(position);
    if (!box)
        return;
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    if (!box->GetProp(&style, true) || !(style.m_members & CL6PosStyle::mBoxLayout) ||
        !style.m_boxLayout)
        return;
    kvxl6::ILSBoxLayout *layout = style.m_boxLayout.Get();
    const int above = std::max(layout->GetCount(-4, true), 0);
    const int below = std::max(layout->GetCount(-2, true), 0);
    const int rows = std::max(layout->GetCount(0, true), 0);
    const int columns = std::max(layout->GetCount(0, false), 0);
    for (const int zone : {-4, -3})
        for (int row = 0; row < above; ++row)
            visitCell(layout->GetCell(row, zone), ids, definitions);
    for (const int zone : {-2, -1})
        for (int row = 0; row < below; ++row)
            visitCell(layout->GetCell(row, zone), ids, definitions);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            visitCell(layout->GetCell(row, column), ids, definitions);
}

} // namespace

CFProcFind::CFProcFind(IFindSettingsContainer *container)
    : m_container(container)
{}

int CFProcFind::GetSearchArea() const
{
    return m_container && m_container->GetCommonSettings().SearchType.Value() == 0 ? 1 : 0;
}

bool CFProcFind::IsMatchCase() const
{
    return m_container && m_container->GetCommonSettings().MatchCase.Value() == 1;
}

bool CFProcFind::IsWholeWord() const
{
    return m_container && m_container->GetCommonSettings().WholeWord.Value() == 1;
}

QString CFProcFind::GetFindWhat() const
{
    return m_container ? m_container->GetCommonSettings().FindWhat.Value() : QString();
}

bool CFProcFind::AcceptsField(XChField *field) const
{
    return EditFieldSelector::FieldType(field) != 5; // a picture gives no text
}

FindConditions CFProcFind::Conditions() const
{
    FindConditions conditions;
    conditions.area = GetSearchArea();
    conditions.method = GetSearchMethod();
    conditions.field = GetField();
    conditions.blank = IsReplaceBlank() ? 1 : 0;
    conditions.matchCase = IsMatchCase() ? 1 : 0;
    conditions.wholeWord = IsWholeWord() ? 1 : 0;
    conditions.findWhat = GetFindWhat();
    return conditions;
}

std::vector<int> CFProcFind::ShownFieldIds(XChPosition *position)
{
    std::vector<int> ids;
    shownFields(position, ids, nullptr);
    return ids;
}

bool CFProcFind::CollectSelectors(XChPosition *position, FindHits &hits) const
{
    CPosition *box = CPosition::Of(position);
    if (!box)
        return false;
    const int kind = position->GetKind();
    if (kind < 2 || kind > 4)
        return false;
    const std::size_t before = hits.size();
    const int restricted = GetField();
    std::vector<int> ids;
    std::vector<XPtr<XChFieldDef>> definitions;
    shownFields(position, ids, &definitions);
    if (restricted >= 0) {
        // A restricted search looks only at boxes that show the field, and at it once.
        const auto at = std::find(ids.begin(), ids.end(), restricted);
        if (at == ids.end())
            return false;
        XPtr<XChFieldDef> definition = definitions[std::size_t(at - ids.begin())];
        ids.assign(1, restricted);
        definitions.assign(1, definition);
    }
    // The box's value of each shown field is read first: only a field whose text may match
    // is looked up as the box's field element (the hit keeps it), which costs far more.
    const bool blank = IsReplaceBlank();
    const bool matchCase = IsMatchCase();
    QString what = GetFindWhat();
    if (!matchCase)
        what = what.toLower();
    if (!blank && what.isEmpty())
        return false;
    XIFHolder *host = nullptr;
    if (auto *object = dynamic_cast<XObject *>(position))
        if (XProject *project = object->GetProject())
            host = project->GetHolder();
    for (std::size_t index = 0; index < ids.size(); ++index) {
        XChFieldDef *definition = definitions[index].Get();
        if (!definition || EditFieldSelector::FieldTypeOf(definition) == 5)
            continue; // a picture gives no text
        const QString text = EditFieldSelector::ValueText(
            box_field_value::ValueOf(position, definition), definition, host);
        if (blank ? !text.isEmpty()
                  : !(matchCase ? text : text.toLower()).contains(what, Qt::CaseSensitive))
            continue;
        XPtr<XObj> held;
        if (!box->FindField(ids[index], &held) || !held)
            continue;
        if (auto *field = dynamic_cast<XChField *>(held.Get()))
            MatchField(field, hits);
    }
    return hits.size() != before;
}

bool CFProcFind::IsDelimiter(QChar c)
{
    static const QString delimiters = QStringLiteral(":;,.!? \t\r\n\"'\\=()[]<>{}");
    return delimiters.contains(c);
}

void CFProcFind::MatchField(XChField *field, FindHits &hits) const
{
    if (!field || !AcceptsField(field))
        return;
    XPtr<XChPosition> position;
    field->GetPosition(&position);
    QString text = EditFieldSelector::FieldText(field);
    if (IsReplaceBlank()) {
        if (text.isEmpty())
            hits.push_back(std::make_shared<EditFieldSelector>(position.Get(), field, 0, 0));
        return;
    }
    QString what = GetFindWhat();
    if (what.isEmpty())
        return;
    if (!IsMatchCase()) {
        text = text.toLower();
        what = what.toLower();
    }
    const bool whole = IsWholeWord();
    for (qsizetype at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + 1)) {
        if (whole) {
            const qsizetype after = at + what.size();
            if ((at > 0 && !IsDelimiter(text.at(at - 1))) ||
                (after < text.size() && !IsDelimiter(text.at(after))))
                continue;
        }
        hits.push_back(std::make_shared<EditFieldSelector>(
            position.Get(), field, static_cast<int>(at), static_cast<int>(what.size())));
    }
}

IFindPage *CFProcFind::CreateDialog(QWidget *parent) const
{
    return parent ? new CFindFindDlg(m_container, parent) : nullptr;
}

} // namespace nsFind
