#include "Widgora/EditCopies/XSummary.h"

#include "Corvalin/Annotations/Summary.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XProped.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <algorithm>

namespace kvx {

XSummary::XSummary(const QString &name, XProject *project)
    : m_strName(name)
{
    (void)project;
}

XSummary::XSummary(const XSummary &other)
    : CObj()
    , m_bShowGrid(other.m_bShowGrid)
    , m_strName(other.m_strName)
    , m_bModified(other.m_bModified)
{
    for (const XPtr<XSummaryItem> &item : other.m_items)
        if (item)
            m_items.emplace_back(new XSummaryItem(*item));
}

XSummary &XSummary::operator=(const XSummary &other)
{
    if (this != &other) {
        m_strName = other.m_strName;
        m_items = other.m_items;
        m_bShowGrid = other.m_bShowGrid;
        m_bModified = other.m_bModified;
        m_original = other.m_original;
    }
    return *this;
}

XSummary::~XSummary() = default;

void XSummary::NewSummary(XSummary **out, XChSummary *summary)
{
    if (!out || !summary)
        return;
    auto *object = static_cast<XObj *>(summary);
    QString name;
    if (auto *data = dynamic_cast<XDataUnknown *>(object)) {
        XVariant value;
        if (data->GetValue(value))
            name = value.GetText();
    }
    auto *copy = new XSummary(name, nullptr);
    copy->AddRef();
    *out = copy;
    copy->m_original = summary;
    XPropAuto<CSummaryStyleProp> style(CSummaryStyle::AllMembers);
    if (auto *proped = dynamic_cast<XProped *>(object); proped && proped->GetProp(false, &style))
        copy->m_bShowGrid = style.m_gridSwitch != 0;
    if (CSummary *model = ExactCast<CSummary>(object)) {
        for (const XPtr<CDataUnknown> &row : model->Items()) {
            if (!row)
                continue;
            const int key = row->GetId();
            std::erase_if(copy->m_items, [key](const XPtr<XSummaryItem> &held) {
                return held && held->FieldId() == key;
            });
            copy->m_items.emplace_back(new XSummaryItem(row.Get()));
        }
    }
    copy->m_bModified = false;
}

XPtr<XSummary> XSummary::Load(XChSummary *summary)
{
    XSummary *made = nullptr;
    NewSummary(&made, summary);
    XPtr<XSummary> held;
    held.Attach(made);
    return held;
}

bool XSummary::getOriginal(XChSummary **out) const
{
    if (!m_original || !out)
        return false;
    *out = m_original.Get();
    static_cast<XObj *>(*out)->AddRef();
    return true;
}

void XSummary::ResetOriginal()
{
    m_original = nullptr;
    m_bModified = true;
    for (const XPtr<XSummaryItem> &item : m_items)
        if (item)
            item->SetModified();
}

bool XSummary::Save(XProject *project)
{
    if (!m_bModified)
        return true;
    auto *chProject = dynamic_cast<XChProject *>(project);
    if (!chProject)
        return false;
    CZTEditStep step(project, EZTEditAction::EditSummary);
    if (!m_original) {
        XPtr<XChSummary> made;
        if (chProject->NewSummary(&made) == -1 || !made) {
            step.Cancel();
            return false;
        }
        m_original = made;
    }
    auto *target = static_cast<XObj *>(m_original.Get());
    XPropAuto<CSummaryStyleProp> style(CSummaryStyle::mGridSwitch);
    style.m_gridSwitch = m_bShowGrid ? 1 : 0;
    step.Execute(XCommand::ForValue(target, &style));
    step.Execute(XCommand::ForText(target, m_strName));
    int saved = 0;
    for (const XPtr<XSummaryItem> &item : m_items)
        if (item && item->Save(project, m_original.Get()))
            ++saved;
    if (CSummary *model = ExactCast<CSummary>(target)) {
        XPtr<XIterator> rows;
        model->GetItems(&rows);
        ClearNValues(target, rows.Get(), project, -saved);
    }
    if (m_items.empty()) {
        step.Execute(XCommand::ForObject(target));
        m_original = nullptr;
    }
    m_bModified = false;
    return step.End() <= 9;
}

} // namespace kvx
