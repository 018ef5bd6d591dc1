#include "Widgora/FieldMapping/MapFieldDlg.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/FieldDefs/FormulaCheck.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/Files/TrackChangesBackuper.h"
#include "Panovex/Files/TrackChangesWarningDlg.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldMapping/DstFieldList.h"
#include "Widgora/FieldMapping/ElementFieldScan.h"
#include "Widgora/FieldMapping/FieldAssigner.h"
#include "Widgora/FieldMapping/FieldMappingTexts.h"
#include "Widgora/FieldMapping/SrcFieldList.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace kvx {

namespace mapText = nmFieldMappingText;

namespace {

bool isFormula(XChFieldDef *field)
{
    auto *typed = dynamic_cast<CFieldDef *>(field);
    return typed && typed->IsFormulaField();
}

bool definitionsLocked(XProject *project)
{
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mFieldDefsLocked);
    return project && project->GetProjectStyle(style) &&
           (style.m_members & CProjectStyle::mFieldDefsLocked) && style.m_fieldDefsLocked != 0;
}

} // namespace

CMapFieldDlg::CMapFieldDlg(CFieldAssigner *owner, QWidget *parent, XChart *chart,
                           unsigned elementFlags, bool byName)
    : CZTDialog(kTemplateId, parent), m_owner(owner), m_chart(chart),
      m_elementFlags(elementFlags), m_byName(byName)
{
    setWindowTitle(mapText::fieldAssignString(mapText::kMapFieldsCaption));
    setObjectName(QStringLiteral("MapFields"));
    m_locked = definitionsLocked(owner->DstProject());
    for (XChFieldDef *dst : owner->DstFields()) {
        if (owner->IsDstExcluded(dst))
            continue;
        m_dstFields.push_back(dst);
        m_srcFields.push_back(owner->GetSrcFld(owner->DstToSrc(dst->GetId())));
    }
    if (elementFlags) {
        const CElementFieldScan scan(owner->SrcProject(), owner->DstProject(), chart);
        for (XChFieldDef *field : scan.Scan(elementFlags, byName))
            m_elementFields.insert(field);
    }

    // 356 x 161 dialog units at about 1.75 x 1.9 pixels each.
    resize(623, 306);
    m_hint = new QLabel(mapText::fieldAssignString(
                            (owner->GetFlags() & 0x5) ? mapText::kDragHint : mapText::kDragHintProject),
                        this);
    m_hint->setGeometry(12, 13, 590, 19);
    m_dstList = new CDstFieldList(this, this);
    m_dstList->setObjectName(QStringLiteral("5211"));
    m_dstList->setGeometry(12, 34, 369, 220);
    m_srcList = new CSrcFieldList(this, this);
    m_srcList->setObjectName(QStringLiteral("5212"));
    m_srcList->setGeometry(392, 34, 219, 220);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("1"));
    m_ok->setDefault(true);
    m_ok->setGeometry(427, 266, 88, 27);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("2"));
    m_cancel->setGeometry(523, 266, 88, 27);
    QObject::connect(m_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    QObject::connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FillLists();
    UpdateOkButton();
}

CMapFieldDlg::~CMapFieldDlg() = default;

QString CMapFieldDlg::NameOf(XChFieldDef *field)
{
    auto *typed = dynamic_cast<CFieldDef *>(field);
    return typed ? typed->NameText() : QString();
}

void CMapFieldDlg::DoAnchors()
{
    AddAnchor(m_dstList, {0, 0}, {50, 100});
    AddAnchor(m_srcList, {50, 0}, {100, 100});
    AddAnchor(m_ok, {100, 100}, {100, 100});
    AddAnchor(m_cancel, {100, 100}, {100, 100});
}

int CMapFieldDlg::GetHelpID() const
{
    return (m_owner->GetFlags() & 0x5) ? 18 : 2;
}

void CMapFieldDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    if (m_dstFields.empty()) {
        // Nothing to map onto: the dialog closes as if cancelled.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    FillLists();
    PlaceElementFields();
    UpdateOkButton();
}

void CMapFieldDlg::PlaceElementFields()
{
    // Once, when the dialog opens: the user may leave such a field out afterwards.
    if (m_elementsPlaced || m_locked)
        return;
    m_elementsPlaced = true;
    for (XChFieldDef *src : m_owner->SrcFields())
        if (m_elementFields.contains(src) && !IsSrcMapped(src))
            MapField(-1, src);
}

void CMapFieldDlg::FillLists()
{
    m_dstList->clear();
    m_srcList->clear();
    for (int row = 0; row < RowCount(); ++row)
        m_dstList->AddRow(DstOfRow(row), m_srcFields[std::size_t(row)]);
    for (XChFieldDef *src : m_owner->SrcFields())
        if (!IsSrcMapped(src))
            m_srcList->AddField(src);
    m_srcList->sortItems(0, Qt::AscendingOrder);
    m_dstList->AutoSizeColumns();
    m_srcList->AutoSizeColumns();
    m_srcList->setEnabled(!m_locked);
}

void CMapFieldDlg::SetMapping(XChFieldDef *dst, XChFieldDef *src)
{
    for (std::size_t row = 0; row < m_dstFields.size(); ++row)
        if (m_dstFields[row] == dst)
            m_srcFields[row] = src;
}

void CMapFieldDlg::AddUnmappedAsNew()
{
    for (XChFieldDef *src : m_owner->SrcFields())
        if (!IsSrcMapped(src))
            m_srcFields.push_back(src);
}

XChFieldDef *CMapFieldDlg::SourceOfRow(int row) const
{
    return row >= 0 && row < RowCount() ? m_srcFields[std::size_t(row)] : nullptr;
}

XChFieldDef *CMapFieldDlg::DstOfRow(int row) const
{
    return row >= 0 && row < DstRowCount() ? m_dstFields[std::size_t(row)] : nullptr;
}

XChFieldDef *CMapFieldDlg::GetDstOf(XChFieldDef *src) const
{
    for (int row = 0; row < DstRowCount(); ++row)
        if (src && m_srcFields[std::size_t(row)] == src)
            return m_dstFields[std::size_t(row)];
    return nullptr;
}

bool CMapFieldDlg::IsSrcMapped(XChFieldDef *src) const
{
    return src && std::find(m_srcFields.begin(), m_srcFields.end(), src) != m_srcFields.end();
}

int CMapFieldDlg::GetMappedCount() const
{
    return int(std::count_if(m_srcFields.begin(), m_srcFields.end(),
                             [](XChFieldDef *src) { return src != nullptr; }));
}

std::vector<XChFieldDef *> CMapFieldDlg::BasicFieldsOf(XChFieldDef *src) const
{
    std::vector<XChFieldDef *> out;
    auto *typed = dynamic_cast<CFieldDef *>(src);
    if (!typed || !typed->IsFormulaField())
        return out;
    CFormula6 formula(CFormula6::AllMembers);
    if (!typed->GetFormula(formula))
        return out;
    std::set<XChFieldDef *> basic;
    XGetBasicFieldDefs(basic, &formula, true, true, false, nullptr);
    // In the source's order, so that new fields come as the source lists them.
    for (XChFieldDef *field : m_owner->SrcFields())
        if (basic.contains(field))
            out.push_back(field);
    return out;
}

void CMapFieldDlg::CollectDependentFormulas(XChFieldDef *field,
                                            std::set<XChFieldDef *> &out) const
{
    for (XChFieldDef *formula : m_owner->SrcFields()) {
        if (!isFormula(formula) || GetDstOf(formula) || out.contains(formula))
            continue;
        const std::vector<XChFieldDef *> basic = BasicFieldsOf(formula);
        if (std::find(basic.begin(), basic.end(), field) == basic.end())
            continue;
        out.insert(formula);
        CollectDependentFormulas(formula, out);
    }
}

bool CMapFieldDlg::CanAddAsNewField(XChFieldDef *src) const
{
    const long mode = m_owner->GetFlags();
    if (m_locked || mode == CFieldAssigner::amContents || mode == CFieldAssigner::amFormats)
        return false;
    if (!isFormula(src))
        return true;
    for (XChFieldDef *basic : BasicFieldsOf(src)) {
        XChFieldDef *dst = GetDstOf(basic);
        if (!dst) {
            if (!CanAddAsNewField(basic))
                return false;
        } else if (!CFieldAssigner::FieldTypesAreEqual(basic, dst)) {
            return false;
        }
    }
    return true;
}

bool CMapFieldDlg::CanMapField(XChFieldDef *dst, XChFieldDef *src) const
{
    if (!src)
        return false;
    if (!dst)
        return CanAddAsNewField(src);
    std::set<XChFieldDef *> dependents;
    CollectDependentFormulas(src, dependents);
    for (XChFieldDef *formula : dependents)
        if (IsSrcMapped(formula) && !CFieldAssigner::FieldTypesAreEqual(src, dst))
            return false;
    return m_owner->CanAssign(dst, src, false, CFieldAssigner::cacNone);
}

void CMapFieldDlg::RemoveSource(XChFieldDef *src)
{
    for (int row = RowCount() - 1; row >= 0; --row) {
        if (m_srcFields[std::size_t(row)] != src)
            continue;
        if (row < DstRowCount())
            m_srcFields[std::size_t(row)] = nullptr;
        else
            m_srcFields.erase(m_srcFields.begin() + row);
        return;
    }
}

void CMapFieldDlg::MapField(int row, XChFieldDef *src)
{
    if (!src)
        return;
    if (row >= 0 && row < DstRowCount()) {
        XChFieldDef *old = m_srcFields[std::size_t(row)];
        const std::vector<XChFieldDef *> uses = BasicFieldsOf(src);
        if (old && old != src && std::find(uses.begin(), uses.end(), old) != uses.end())
            MapField(-1, old);
        else if (old && old != src)
            RemoveSource(old);
    }
    RemoveSource(src);
    if (row < 0 || row >= DstRowCount())
        for (XChFieldDef *basic : BasicFieldsOf(src))
            if (!IsSrcMapped(basic))
                MapField(-1, basic);
    if (row < 0) {
        m_srcFields.push_back(src);
    } else if (row < DstRowCount()) {
        m_srcFields[std::size_t(row)] = src;
    } else {
        const std::size_t at = std::min<std::size_t>(std::size_t(row), m_srcFields.size());
        m_srcFields.insert(m_srcFields.begin() + long(at), src);
    }
    FillLists();
    // The row just placed is shown.
    const auto placed = std::find(m_srcFields.begin(), m_srcFields.end(), src);
    if (QTreeWidgetItem *item = m_dstList->topLevelItem(int(placed - m_srcFields.begin())))
        m_dstList->scrollToItem(item);
}

void CMapFieldDlg::UnmapRow(int row)
{
    XChFieldDef *old = SourceOfRow(row);
    if (!old)
        return;
    std::set<XChFieldDef *> taken{old};
    const long mode = m_owner->GetFlags();
    if (mode == CFieldAssigner::amChartData || mode == CFieldAssigner::amTemplate)
        CollectDependentFormulas(old, taken);
    for (int k = RowCount() - 1; k >= 0 && !taken.empty(); --k) {
        XChFieldDef *held = m_srcFields[std::size_t(k)];
        if (!taken.contains(held))
            continue;
        if (k < DstRowCount())
            m_srcFields[std::size_t(k)] = nullptr;
        else
            m_srcFields.erase(m_srcFields.begin() + k);
        taken.erase(held);
    }
    FillLists();
}

void CMapFieldDlg::UpdateOkButton()
{
    m_ok->setEnabled(GetMappedCount() > 0);
}

void CMapFieldDlg::SetDragMode(bool on)
{
    m_dstList->SetDragMode(on);
    m_srcList->SetDragMode(on);
}

bool CMapFieldDlg::ClearTrackedChanges()
{
    auto *member = dynamic_cast<CDataUnknown *>(m_owner->DstProject());
    CTracking *tracking = member ? CTracking::Of(member) : nullptr;
    if (!tracking || !tracking->IsOn())
        return true;
    if (!tracking->IsEmpty()) {
        STrackChangesWarning warning;
        warning.message = mapText::fieldAssignString(mapText::kClearsChangeList);
        warning.offerBackup = true;
        warning.backupChecked = false;
        QWidget *owner = parentWidget();
        warning.parent = owner ? owner->window() : this;
        CTrackChangesWarningDlg dialog(warning);
        if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
            return false;
        // The changes are accepted only once their backup is on disk: a backup that could
        // not be made keeps the change list and this dialog open.
        auto *project = dynamic_cast<XChProject *>(m_owner->DstProject());
        if (dialog.IsCreateBackupChecked() &&
            !(project && CTrackChangesBackuper(project).Backup())) {
            zt::platform::numberedMessage(
                mapText::kBackupNotMade, this, mapText::fieldAssignString(mapText::kBackupNotMade),
                mapText::fieldAssignString(mapText::kMapFieldsCaption), zt::platform::MB_OK,
                zt::platform::MB_ICONERROR);
            return false;
        }
    }
    return tracking->SetTrackedChart(-1);
}

void CMapFieldDlg::OnOk()
{
    if (!m_locked) {
        // New fields clear the change list: the user agrees (and may keep a backup) first.
        if (RowCount() > DstRowCount() && !ClearTrackedChanges())
            return;
        if (!ApplyAssigned())
            return;
    }
    accept();
}

} // namespace kvx
