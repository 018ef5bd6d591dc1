#include "Panovex/TableExport/CopyTableDlg.h"

#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Lists/DragList.h"
#include "Panovex/Resources/DialogUnits.h"
#include "Panovex/TableExport/CopyTableInfo.h"
#include "Panovex/TableExport/TableTemplate.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Registry/AppProfile.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QFile>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <string>

namespace kvx {

namespace {

// The dialog's texts: some of their ids are taken by other texts of the library's own table.
const zt::platform::StringTableRegistration copyTableDlgTexts(
    "Panovex.CopyTable",
    {{12169, "Table Files (*.ztt)|*.ztt|All Files (*.*)|*.*||"},
     {12218, "Send to Excel"},
     {12219, "Send to Word"},
     {12266, "Push Data Select Fields"},
     {12663, "File"},
     {12816, "Clipboard"}});
// The sort dialog's captions, which it reads from the library's table.
const zt::platform::StringTableRegistration copyTableSortTexts("Panovex",
                                                               {{12109, "Export Data Sort"},
                                                                {13108, "Push Data Sort"}});

QString copyTableDlgText(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex.CopyTable"), id);
}

constexpr std::uintptr_t copyTableTemplateSlot = 0; // no remembered folder

/// A file dialog for a table template: the chosen path, empty when cancelled.
QString copyTableTemplatePath(QWidget *owner, bool save)
{
    std::u16string file(260, u'\0');
    const std::u16string filter = copyTableDlgText(12169).toStdU16String();
    tagXOFN ofn;
    ofn.hwndOwner = owner;
    ofn.flags = save ? OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT
                     : OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    ofn.extraFlags = copyTableTemplateSlot;
    ofn.title = save ? u"Save As" : u"Open";
    ofn.filter = filter.c_str();
    ofn.defExt = u"ztt";
    ofn.file = file.data();
    ofn.maxFile = std::intptr_t(file.size());
    ofn.helpId = 72;
    const int chosen = save ? CommonGetSaveFileName(ofn) : CommonGetOpenFileName(ofn);
    return chosen ? QString::fromUtf16(file.c_str()) : QString();
}

} // namespace

CCopyTableDlg::CCopyTableDlg(CCopyTableInfo *settings, int helpId, QWidget *parent,
                             unsigned int captionId)
    : CZTDialog(kTemplateId, parent)
    , m_settings(settings)
    , m_helpId(helpId)
    , m_captionId(captionId)
{
    m_scope = settings->m_scope;
    if (m_scope == CSortInfoExt::scopeSelection && settings->m_noPositionsSelected)
        m_scope = CSortInfoExt::scopeSubChart;
    else if (m_scope == CSortInfoExt::scopeFixed)
        m_scope = CSortInfoExt::scopeSelection;
    for (const QString &choice : {CCopyTableInfo::HierarchyOrderKey(), CCopyTableInfo::LevelByLevelKey()})
        if (!settings->m_keyChoices.contains(choice))
            settings->m_keyChoices << choice;

    setWindowTitle(QStringLiteral("Select Fields"));
    auto *availableLabel = new QLabel(QStringLiteral("Available &fields:"), this);
    Place(availableLabel, -1, QRect(7, 7, 100, 8));
    m_available = new CDragList(false, this);
    Place(m_available, kAvailable, QRect(7, 17, 100, 120));
    m_available->PostSubclassWindow(nsListView::kNoColumnHeader | nsListView::kShowSelectionAlways,
                                    nsListView::kExFullRowSelect);
    availableLabel->setBuddy(m_available);
    auto *exportedLabel = new QLabel(QStringLiteral("Fields &to export:"), this);
    Place(exportedLabel, -1, QRect(173, 7, 100, 8));
    m_exported = new CDragList(true, this);
    Place(m_exported, kExported, QRect(173, 17, 100, 120));
    m_exported->PostSubclassWindow(nsListView::kNoColumnHeader | nsListView::kShowSelectionAlways,
                                   nsListView::kExFullRowSelect);
    exportedLabel->setBuddy(m_exported);
    const struct
    {
        int id;
        const char *text;
        QRect units;
        void (CCopyTableDlg::*handler)();
    } buttons[] = {
        {kAdd, "&Add >", QRect(113, 30, 54, 14), &CCopyTableDlg::OnAdd},
        {kRemove, "< &Remove", QRect(113, 48, 54, 14), &CCopyTableDlg::OnRemove},
        {kAddAll, "A&dd all >>", QRect(113, 72, 54, 14), &CCopyTableDlg::OnAddAll},
        {kRemoveAll, "<< Re&move all", QRect(113, 90, 54, 14), &CCopyTableDlg::OnRemoveAll},
        {kMoveUp, "Move &Up", QRect(279, 30, 54, 14), &CCopyTableDlg::OnMoveUp},
        {kMoveDown, "Move Dow&n", QRect(279, 48, 54, 14), &CCopyTableDlg::OnMoveDown},
        {kSort, "&Sort data first...", QRect(173, 145, 100, 14), &CCopyTableDlg::OnSort},
        {kOpenTemplate, "&Open table template...", QRect(7, 230, 100, 14),
         &CCopyTableDlg::OnOpenTemplate},
        {kSaveTemplate, "Sa&ve table template...", QRect(113, 230, 100, 14),
         &CCopyTableDlg::OnSaveTemplate},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.text), this);
        Place(button, b.id, b.units);
        connect(button, &QPushButton::clicked, this, b.handler);
    }
    m_headers = new QCheckBox(QStringLiteral("&Headers"), this);
    Place(m_headers, kHeaders, QRect(7, 145, 100, 10));
    m_reporting = new QCheckBox(QStringLiteral("Reportin&g relationship"), this);
    Place(m_reporting, kReporting, QRect(7, 158, 120, 10));
    m_reportingKind = new QButtonGroup(this);
    auto *basedOn = new QRadioButton(QStringLiteral("&Based on:"), this);
    Place(basedOn, kBasedOnChoice, QRect(17, 171, 60, 10));
    m_basedOn = new QComboBox(this);
    Place(m_basedOn, kBasedOnList, QRect(80, 170, 87, 12));
    auto *positionIds = new QRadioButton(QStringLiteral("Generate &position IDs"), this);
    Place(positionIds, kPositionIds, QRect(17, 185, 120, 10));
    m_reportingKind->addButton(basedOn, CCopyTableInfo::reportsToValue);
    m_reportingKind->addButton(positionIds, CCopyTableInfo::reportsToRowNumbers);
    auto *exportWhat = new QGroupBox(QStringLiteral("Export what:"), this);
    Place(exportWhat, kExportWhat, QRect(173, 163, 160, 50));
    exportWhat->hide();
    m_scopes = new QButtonGroup(this);
    const struct
    {
        int id;
        const char *text;
    } scopes[] = {{kEntireChart, "Entire &chart"},
                  {kActiveSubChart, "Act&ive sub-chart"},
                  {kSelection, "Se&lection"}};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QString::fromUtf8(scopes[i].text), this);
        Place(radio, scopes[i].id, QRect(181, 172 + 12 * i, 100, 10));
        m_scopes->addButton(radio, i);
    }
    auto *exportToLabel = new QLabel(QStringLiteral("E&xport to:"), this);
    Place(exportToLabel, kExportToLabel, QRect(7, 205, 50, 8));
    m_exportTo = new QComboBox(this);
    Place(m_exportTo, kExportTo, QRect(60, 203, 107, 12));
    exportToLabel->setBuddy(m_exportTo);
    m_ok = new QPushButton(QStringLiteral("&Export..."), this);
    m_ok->setDefault(true);
    Place(m_ok, zt::platform::IDOK, QRect(229, 230, 50, 14));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Place(cancel, zt::platform::IDCANCEL, QRect(283, 230, 50, 14));
    connect(m_ok, &QPushButton::clicked, this, &CCopyTableDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CCopyTableDlg::reject);
    for (CDragList *list : {m_available, m_exported})
        connect(list, &CZTExtListCtrl::notify, this, [this](const CListNotify &notice, bool *) {
            if (notice.code == nsListView::kItemChanged)
                UpdateControls();
        });
    connect(m_available, &QAbstractItemView::doubleClicked, this, [this] { OnAdd(); });
    connect(m_exported, &QAbstractItemView::doubleClicked, this, [this] { OnRemove(); });
    connect(m_reporting, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    connect(m_reportingKind, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
    connect(m_exportTo, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    setFixedSize(mapDialogRect(QRect(0, 0, 340, 251), font()).size());
    if (m_captionId != 0)
        setWindowTitle(zt::platform::loadString(QStringLiteral("Panovex"), m_captionId));
}

CCopyTableDlg::~CCopyTableDlg() = default;

void CCopyTableDlg::Place(QWidget *control, int id, const QRect &units)
{
    if (id != -1)
        control->setObjectName(QString::number(id));
    control->setGeometry(mapDialogRect(units, font()));
}

QWidget *CCopyTableDlg::Control(int id) const
{
    return findChild<QWidget *>(QString::number(id), Qt::FindDirectChildrenOnly);
}

bool CCopyTableDlg::ReportingOn() const
{
    return m_reporting->isChecked();
}

int CCopyTableDlg::ReportingKind() const
{
    const int kind = m_reportingKind->checkedId();
    return kind < 0 ? CCopyTableInfo::reportsToValue : kind;
}

int CCopyTableDlg::ScopeChoice() const
{
    return m_scopes->checkedId();
}

void CCopyTableDlg::SetScopeChoice(int scope)
{
    for (int i = 0; i < 3; ++i)
        m_scopes->button(i)->setChecked(i == scope);
}

void CCopyTableDlg::RefillAvailable()
{
    const QStringList exported = m_exported->Texts();
    m_available->DeleteAllItems();
    for (const QString &name : m_settings->m_allFields)
        if (!name.isEmpty() && !exported.contains(name))
            m_available->AddText(name);
    if (m_available->GetItemCount() > 0)
        m_available->SelectRows({0});
}

void CCopyTableDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    if (m_settings->m_target == CCopyTableInfo::TARGET_EXCEL)
        setWindowTitle(copyTableDlgText(12218));
    else if (m_settings->m_target == CCopyTableInfo::TARGET_WORD)
        setWindowTitle(copyTableDlgText(12219));
    {
        QSignalBlocker quiet(m_basedOn);
        m_basedOn->clear();
        for (const QString &name : m_settings->m_allFields)
            if (!name.isEmpty())
                m_basedOn->addItem(name);
        int chosen = m_settings->m_basedOn.isEmpty()
                         ? -1
                         : m_basedOn->findText(m_settings->m_basedOn, Qt::MatchFixedString);
        if (chosen < 0 && m_basedOn->count() > 0)
            chosen = 0;
        m_basedOn->setCurrentIndex(chosen);
    }
    {
        QSignalBlocker quiet(m_exported);
        m_exported->DeleteAllItems();
        for (const QString &name : m_settings->m_fields)
            if (!name.isEmpty() && m_basedOn->findText(name, Qt::MatchFixedString) >= 0)
                m_exported->AddText(name);
    }
    {
        QSignalBlocker quiet(m_available);
        RefillAvailable();
    }
    {
        QSignalBlocker quiet(m_exportTo);
        m_exportTo->clear();
        m_exportTo->addItem(copyTableDlgText(12816));
        m_exportTo->addItem(copyTableDlgText(12663));
        int target = m_settings->m_target;
        if (target == CCopyTableInfo::TARGET_NONE)
            target = std::max(0, zt::platform::getProfileInt(QString::fromLatin1(kProfileSection),
                                                             QStringLiteral("ExportType"), 1));
        m_exportTo->setCurrentIndex(target < m_exportTo->count() ? target : -1);
    }
    m_reportingKind->button(m_settings->m_reportingKind == CCopyTableInfo::reportsToRowNumbers
                                ? CCopyTableInfo::reportsToRowNumbers
                                : CCopyTableInfo::reportsToValue)
        ->setChecked(true);
    m_headers->setChecked(m_settings->m_headers);
    {
        QSignalBlocker quiet(m_reporting);
        m_reporting->setChecked(!m_settings->m_basedOn.isEmpty());
    }
    SetScopeChoice(m_scope);
    UpdateControls();
    if (m_settings->m_mode == CCopyTableInfo::modeImmediate) {
        OnAddAll();
        hide();
        accept();
        return;
    }
    if (m_settings->m_mode == CCopyTableInfo::modePushData) {
        m_scope = CSortInfoExt::scopeChart;
        SetScopeChoice(m_scope);
        m_exportTo->setCurrentIndex(CCopyTableInfo::TARGET_FILE);
        m_ok->setText(QStringLiteral("OK"));
        UpdateControls();
        setWindowTitle(copyTableDlgText(12266));
    }
}

int CCopyTableDlg::RunImmediate()
{
    OnInitDialog();
    return result();
}

void CCopyTableDlg::UpdateControls()
{
    const bool fixedScope = m_settings->m_scope == CSortInfoExt::scopeFixed ||
                            m_settings->m_mode == CCopyTableInfo::modePushData;
    if (fixedScope) {
        for (int id : {kEntireChart, kActiveSubChart, kSelection, kExportWhat})
            Control(id)->setEnabled(false);
    } else {
        Control(kSelection)->setEnabled(!m_settings->m_noPositionsSelected);
    }
    const bool anyExported = m_exported->GetItemCount() > 0;
    const bool reporting = ReportingOn();
    // A control about to be disabled passes the focus on first.
    auto enable = [this](QWidget *control, bool on, bool passFocus) {
        if (!on && passFocus && control->hasFocus())
            focusNextChild();
        control->setEnabled(on);
    };
    enable(Control(kAdd), m_available->GetSelectedCount() > 0, true);
    enable(Control(kAddAll), m_available->GetItemCount() > 0, true);
    enable(Control(kRemove), m_exported->GetSelectedCount() > 0, true);
    enable(Control(kRemoveAll), anyExported, true);
    enable(m_reporting, anyExported, true);
    enable(Control(kBasedOnChoice), anyExported && reporting, !anyExported);
    enable(Control(kPositionIds), anyExported && reporting, !anyExported);
    enable(m_basedOn, anyExported && reporting && ReportingKind() == CCopyTableInfo::reportsToValue,
           false);
    enable(m_ok, anyExported, false);
    const bool target = m_exportTo->currentIndex() >= 0 &&
                        m_settings->m_mode != CCopyTableInfo::modePushData;
    enable(m_exportTo, target, false);
    enable(Control(kExportToLabel), target, false);
    const bool exportedSelection = m_exported->GetSelectedCount() > 0;
    enable(Control(kMoveUp), exportedSelection, false);
    enable(Control(kMoveDown), exportedSelection, false);
}

void CCopyTableDlg::MoveSelected(CDragList &from, CDragList &to)
{
    const std::vector<int> rows = from.SelectedRows();
    {
        QSignalBlocker quietFrom(&from);
        QSignalBlocker quietTo(&to);
        for (int row : rows)
            if (!from.GetItemText(row, 0).isEmpty())
                to.AddText(from.GetItemText(row, 0));
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            from.DeleteItem(*row);
    }
}

void CCopyTableDlg::OnAdd()
{
    MoveSelected(*m_available, *m_exported);
    UpdateControls();
}

void CCopyTableDlg::OnRemove()
{
    MoveSelected(*m_exported, *m_available);
    UpdateControls();
}

void CCopyTableDlg::OnAddAll()
{
    m_available->selectAll();
    OnAdd();
}

void CCopyTableDlg::OnRemoveAll()
{
    m_exported->selectAll();
    OnRemove();
}

void CCopyTableDlg::OnMoveUp()
{
    QSignalBlocker quiet(m_exported);
    std::vector<bool> selected(std::size_t(m_exported->GetItemCount()), false);
    for (int row : m_exported->SelectedRows())
        selected[std::size_t(row)] = true;
    for (int row = 1; row < int(selected.size()); ++row) {
        if (!selected[std::size_t(row)] || selected[std::size_t(row) - 1] ||
            m_exported->GetItemText(row, 0).isEmpty())
            continue;
        m_exported->MoveRow(row, row - 1);
        selected.swap(selected[std::size_t(row)], selected[std::size_t(row) - 1]);
    }
    MarkSelected(selected);
    UpdateControls();
}

void CCopyTableDlg::OnMoveDown()
{
    QSignalBlocker quiet(m_exported);
    std::vector<bool> selected(std::size_t(m_exported->GetItemCount()), false);
    for (int row : m_exported->SelectedRows())
        selected[std::size_t(row)] = true;
    for (int row = int(selected.size()) - 2; row >= 0; --row) {
        if (!selected[std::size_t(row)] || selected[std::size_t(row) + 1] ||
            m_exported->GetItemText(row, 0).isEmpty())
            continue;
        // Dropped on the row below it: it lands just after that row.
        m_exported->MoveRow(row, row + 1);
        selected.swap(selected[std::size_t(row)], selected[std::size_t(row) + 1]);
    }
    MarkSelected(selected);
    UpdateControls();
}

void CCopyTableDlg::MarkSelected(const std::vector<bool> &selected)
{
    std::vector<int> rows;
    for (std::size_t row = 0; row < selected.size(); ++row)
        if (selected[row])
            rows.push_back(int(row));
    m_exported->SelectRows(rows);
}

void CCopyTableDlg::OnSort()
{
    const bool pushData = m_settings->m_mode == CCopyTableInfo::modePushData;
    m_settings->doSortDlgModal(nullptr, pushData ? 13108 : 12109);
}

void CCopyTableDlg::OnSaveTemplate()
{
    const QString path = copyTableTemplatePath(this, true);
    if (path.isEmpty())
        return;
    QFile::remove(path);
    CTableTemplate kept;
    kept.labels = m_exported->Texts();
    kept.headers = m_headers->isChecked();
    kept.reporting = ReportingOn() ? ReportingKind() + 1 : CTableTemplate::reportingOff;
    kept.apply = ScopeChoice();
    kept.manager = m_basedOn->currentIndex() >= 0 ? m_basedOn->currentText() : QString();
    for (int slot = 0; slot < 3; ++slot) {
        kept.keys[slot] = m_settings->m_sortKeys[slot];
        kept.ascending[slot] = m_settings->m_ascending[slot];
    }
    if (!kept.Write(path))
        zt::platform::prompter().Message(this, QStringLiteral("The table template could not be saved."),
                                         windowTitle(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
}

void CCopyTableDlg::OnOpenTemplate()
{
    const QString path = copyTableTemplatePath(this, false);
    CTableTemplate read;
    if (path.isEmpty() || !read.Read(path))
        return;
    int apply = read.apply;
    if (apply == CSortInfoExt::scopeSelection && m_settings->m_noPositionsSelected)
        apply = CSortInfoExt::scopeSubChart;
    if (!read.manager.isEmpty()) {
        const int found = m_basedOn->findText(read.manager, Qt::MatchFixedString);
        if (found >= 0)
            m_basedOn->setCurrentIndex(found);
    }
    {
        QSignalBlocker quiet(m_exported);
        m_exported->DeleteAllItems();
        for (const QString &label : read.labels)
            if (m_basedOn->findText(label, Qt::MatchFixedString) >= 0)
                m_exported->AddText(label);
    }
    {
        QSignalBlocker quiet(m_available);
        RefillAvailable();
    }
    for (int slot = 0; slot < 3 && read.keys[slot]; ++slot)
        m_settings->setStrInfo(slot, *read.keys[slot], read.ascending[slot]);
    m_headers->setChecked(read.headers);
    {
        QSignalBlocker quiet(m_reporting);
        m_reporting->setChecked(read.reporting != CTableTemplate::reportingOff);
    }
    SetScopeChoice(apply);
    if (read.reporting != CTableTemplate::reportingOff)
        m_reportingKind->button(read.reporting - 1 == CCopyTableInfo::reportsToRowNumbers
                                    ? CCopyTableInfo::reportsToRowNumbers
                                    : CCopyTableInfo::reportsToValue)
            ->setChecked(true);
    UpdateControls();
}

void CCopyTableDlg::accept()
{
    m_settings->m_headers = m_headers->isChecked();
    if (m_settings->m_scope != CSortInfoExt::scopeFixed && ScopeChoice() >= 0)
        m_settings->m_scope = ScopeChoice();
    m_settings->m_basedOn =
        m_basedOn->currentIndex() >= 0 && ReportingOn() ? m_basedOn->currentText() : QString();
    m_settings->m_fields = m_exported->Texts();
    const int target = m_exportTo->currentIndex();
    if (target >= 0) {
        if (m_settings->m_mode != CCopyTableInfo::modePushData)
            m_settings->m_target = target;
        m_settings->m_reportingKind = ReportingKind();
        zt::platform::writeProfileInt(QString::fromLatin1(kProfileSection), QStringLiteral("ExportType"),
                                      target);
    }
    CZTDialog::accept();
}

} // namespace kvx
