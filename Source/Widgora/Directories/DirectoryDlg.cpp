#include "Widgora/Directories/DirectoryDlg.h"

#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Grid/GridModel.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/Dialogs/DialogControls.h"
#include "Widgora/Directories/DirectoryGrid.h"
#include "Widgora/Directories/NoTrackListCtrl.h"
#include "Widgora/EditCopies/XProfDirItem.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/Texts/DirectoryTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <unordered_set>

namespace kvx {

namespace dt = nmDirectoryText;
using namespace nsListView;

namespace {

constexpr std::int32_t kDirDlgPersonOwner = 1;
constexpr int kDirDlgSmartBit = 0x40000;
constexpr int kDirDlgPictureType = 5;

/// The mode of a directory by the id of its original index.
CDirectoryDlg::EMode modeOf(XDirectory *directory)
{
    XChIndex *original = directory ? directory->GetOriginalIndex() : nullptr;
    switch (original ? original->GetId() : 0) {
    case -1:
        return CDirectoryDlg::mdSearchResults;
    case -2:
        return CDirectoryDlg::mdTreePanel;
    case -3:
        return CDirectoryDlg::mdStagingArea;
    default:
        return CDirectoryDlg::mdDirectory;
    }
}

struct SModeLook
{
    std::uint32_t title;
    std::uint32_t description;
    int helpId;
};

constexpr SModeLook kModeLooks[] = {
    {dt::kTitleMode0, dt::kSelectedMode0, 114},
    {dt::kTitleMode1, dt::kSelectedMode1, 282},
    {dt::kTitleMode2, dt::kSelectedMode2, 347},
    {dt::kTitleMode3, dt::kSelectedMode3, 400},
};

} // namespace

CDirectoryDlg::CDirectoryDlg(XProject *project, XDirectory *directory, QWidget *parent,
                             const QString &placement)
    : CDirectoryDlg(project, directory, modeOf(directory), parent, placement)
{
}

CDirectoryDlg::CDirectoryDlg(XProject *project, XDirectory *directory, EMode mode,
                             QWidget *parent, const QString &placement)
    : CZTDialog(kTemplateId, parent, placement)
    , m_project(project)
    , m_directory(directory)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("DirectoryDlg"));
    setWindowTitle(dt::directoryString(dt::kTitleMode0));
    setSizeGripEnabled(true);
    buildControls();
}

CDirectoryDlg::~CDirectoryDlg()
{
    // The grid goes before the entries its rows point to.
    delete m_grid;
    m_grid = nullptr;
}

int CDirectoryDlg::GetHelpID() const
{
    const int global = CZTDialog::GetHelpID();
    return global != -1 ? global : kModeLooks[m_mode].helpId;
}

void CDirectoryDlg::buildControls()
{
    resize(660, 450);
    const auto place = [this](QWidget *control, int id, const QRect &at) {
        m_controls.Place(control, id, at);
    };
    m_nameLabel = new QLabel(dt::directoryString(dt::kName), this);
    place(m_nameLabel, kNameLabelId, {10, 12, 110, 20});
    m_name = new QLineEdit(this);
    m_nameLabel->setBuddy(m_name);
    place(m_name, kNameId, {122, 10, 220, 24});
    m_description = new QLabel(this);
    place(m_description, kDescriptionId, {10, 40, 640, 20});
    m_available = new CNoTrackListCtrl(this);
    place(m_available, kAvailableId, {10, 66, 180, 330});
    auto button = [this](int id, std::uint32_t text, const QRect &at) {
        m_controls.AddButton(this, id, dt::directoryString(text), at);
    };
    button(kAddId, dt::kAdd, {200, 66, 120, 26});
    button(kRemoveId, dt::kRemove, {200, 96, 120, 26});
    button(kAddAllId, dt::kAddAll, {200, 136, 120, 26});
    button(kRemoveAllId, dt::kRemoveAll, {200, 166, 120, 26});
    auto *rows = new QLabel(dt::directoryString(dt::kRowColors), this);
    place(rows, kRowColorsId, {200, 214, 120, 20});
    auto *evenLabel = new QLabel(dt::directoryString(dt::kEvenRows), this);
    place(evenLabel, kEvenLabelId, {200, 240, 70, 22});
    m_evenPicker = new CColorPicker(this);
    place(m_evenPicker, kEvenPickerId, {270, 238, 50, 24});
    evenLabel->setBuddy(m_evenPicker);
    auto *oddLabel = new QLabel(dt::directoryString(dt::kOddRows), this);
    place(oddLabel, kOddLabelId, {200, 270, 70, 22});
    m_oddPicker = new CColorPicker(this);
    place(m_oddPicker, kOddPickerId, {270, 268, 50, 24});
    oddLabel->setBuddy(m_oddPicker);
    m_showGrid = new QCheckBox(dt::directoryString(dt::kShowGrid), this);
    place(m_showGrid, kShowGridId, {200, 300, 120, 22});
    auto *shown = new QLabel(dt::directoryString(dt::kShownFields), this);
    place(shown, kShownLabelId, {330, 66, 200, 20});
    m_grid = new CDirectoryGrid(this, this);
    place(m_grid, kGridId, {330, 88, 320, 276});
    shown->setBuddy(m_grid);
    button(kMoveUpId, dt::kMoveUp, {330, 370, 100, 26});
    button(kMoveDownId, dt::kMoveDown, {440, 370, 100, 26});
    button(kFormatId, dt::kFormat, {550, 370, 100, 26});
    m_controls.AddOkCancel(this, {490, 412, 76, 28}, {574, 412, 76, 28});

    m_controls.ConnectClicks(this, {{kAddId, &CDirectoryDlg::OnAdd},
                                    {kRemoveId, &CDirectoryDlg::OnRemove},
                                    {kAddAllId, &CDirectoryDlg::OnAddAll},
                                    {kRemoveAllId, &CDirectoryDlg::OnRemoveAll},
                                    {kMoveUpId, &CDirectoryDlg::OnMoveUp},
                                    {kMoveDownId, &CDirectoryDlg::OnMoveDown},
                                    {kFormatId, &CDirectoryDlg::OnFormat}});
    connect(m_showGrid, &QCheckBox::clicked, this, [this] { OnShowGrid(); });
    for (CColorPicker *picker : {m_evenPicker, m_oddPicker})
        connect(picker, &CColorPicker::selEndOk, this,
                [this, picker](std::uintptr_t value, int) {
                    OnColorSelected(std::uint32_t(value), picker->objectName().toInt());
                });
    connect(m_name, &QLineEdit::textEdited, this, [this] { markModified(); });
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        if (m_directory)
            m_directory->SetName(m_name->text());
    });
    connect(m_available, &CZTExtListCtrl::notify, this,
            [this](const CListNotify &notice, bool *) {
                if (notice.code == kItemChanged)
                    Button(kAddId)->setEnabled(m_available->GetSelectedCount() > 0);
            });
    connect(m_available, &QAbstractItemView::doubleClicked, this, [this] { OnAdd(); });
}

void CDirectoryDlg::DoAnchors()
{
    const auto anchor = [this](std::initializer_list<int> ids, QPointF topLeft,
                               QPointF bottomRight) {
        for (QWidget *control : m_controls.Controls(ids))
            AddAnchor(control, topLeft, bottomRight);
    };
    anchor({kAvailableId}, {0, 0}, {30, 100});
    anchor({kAddId, kRemoveId, kAddAllId, kRemoveAllId, kShownLabelId}, {30, 0}, {30, 0});
    anchor({kGridId}, {30, 0}, {100, 100});
    anchor({kMoveUpId, kMoveDownId, kFormatId}, {65, 100}, {65, 100});
    anchor({kEvenPickerId, kOddPickerId, kShowGridId, kRowColorsId, kOddLabelId, kEvenLabelId},
           {30, 100}, {30, 100});
    anchor({1, 2}, {100, 100}, {100, 100});
    anchor({kDescriptionId}, {0, 0}, {100, 0});
}

QPushButton *CDirectoryDlg::Button(int id) const
{
    return m_controls.Button(id);
}

QWidget *CDirectoryDlg::Control(int id) const
{
    return m_controls.Control(id);
}

void CDirectoryDlg::OnInitDialog()
{
    // The search results, the tree panel and the staging area have no name; the last two
    // neither colours nor grid lines of their own.
    if (m_mode != mdDirectory) {
        m_name->hide();
        m_nameLabel->hide();
    }
    if (m_mode == mdTreePanel || m_mode == mdStagingArea)
        for (int id : {kEvenPickerId, kOddPickerId, kEvenLabelId, kOddLabelId, kShowGridId,
                       kRowColorsId})
            Control(id)->hide();
    CZTDialog::OnInitDialog();
    m_available->PostSubclassWindow(kShowSelectionAlways);
    m_available->SetExtendedStyle(m_available->GetExtendedStyle() | kExFullRowSelect);
    m_available->InsertColumn(0, dt::directoryString(dt::kFieldsColumn), 0,
                              m_available->viewport()->width());
    m_grid->AttachOwner(this);
    m_grid->SetColCount(2);
    m_grid->SetHeaderText(0, dt::directoryString(dt::kLabelHeader));
    m_grid->SetHeaderText(1, dt::directoryString(dt::kFieldHeader));
    m_grid->FitColumns();
    m_grid->Model().EnsureHeaderColumn();
    if (!m_directory) {
        // Nothing to design: every button but Cancel stays off.
        UpdateButtons();
        Button(kAddId)->setEnabled(false);
        return;
    }
    buildCache();
    m_name->setText(m_directory->Name());
    RefillAvailable();
    RefillGrid(true);
    if (m_grid->GetRowCount() > 0)
        m_grid->SetCurrentCell(0, 0, 0);
    m_grid->setFocus();
    m_description->setText(dt::directoryString(kModeLooks[m_mode].description));
    m_showGrid->setChecked(m_directory->ShowGrid());
    m_evenPicker->SetColor(m_directory->EvenRows());
    m_oddPicker->SetColor(m_directory->OddRows());
    m_evenPicker->SetNoTransparent(true);
    m_oddPicker->SetNoTransparent(true);
    Button(kAddId)->setEnabled(m_available->GetSelectedCount() > 0);
    if (m_mode != mdDirectory)
        setWindowTitle(dt::directoryString(kModeLooks[m_mode].title));
    UpdateButtons();
}

bool CDirectoryDlg::IsEligible(XChFieldDef *field) const
{
    if (!field)
        return false;
    if (m_mode != mdTreePanel) {
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mOwner);
        if (!CStdPropList::ReadFrom(static_cast<XObj *>(field), style) ||
            !(style.m_members & CFieldDefStyle::mOwner) || style.m_owner != kDirDlgPersonOwner)
            return false;
    }
    return (field->TypeWord() & 0xFF) != kDirDlgPictureType && (field->TypeWord() & kDirDlgSmartBit) == 0;
}

void CDirectoryDlg::buildCache()
{
    m_fields.clear();
    m_fieldsById.clear();
    auto *chProject = dynamic_cast<XChProject *>(m_project);
    XPtr<XIterator> fields;
    if (chProject)
        chProject->GetFieldDefs(&fields);
    if (fields) {
        fields->Reset();
        XPtr<XObj> next;
        while (fields->Next(next))
            if (XPtr<XChFieldDef> field{next.Get()}) {
                m_fieldsById[int(field->GetId())] = field.Get();
                m_fields.push_back(field);
            }
    }
    for (const XPtr<XProfDirItem> &item : m_directory->Items())
        if (item)
            if (XChFieldDef *field = fieldOf(item->FieldId()))
                m_cache[field] = item;
    for (const XPtr<XChFieldDef> &field : m_fields)
        if (IsEligible(field.Get()) && !m_cache.count(field.Get()))
            m_cache[field.Get()] =
                XPtr<XProfDirItem>(new XProfDirItem(field.Get(), m_project, true,
                                                    m_directory->Items()));
}

XChFieldDef *CDirectoryDlg::fieldOf(int id) const
{
    const auto found = m_fieldsById.find(id);
    return found == m_fieldsById.end() ? nullptr : found->second;
}

QString CDirectoryDlg::fieldName(XChFieldDef *field) const
{
    auto *object = field ? dynamic_cast<XObject *>(static_cast<XObj *>(field)) : nullptr;
    if (!object)
        return {};
    XVariant name;
    object->GetDisplayName(name);
    return name.GetText();
}

XProfDirItem *CDirectoryDlg::CachedItem(XChFieldDef *field) const
{
    const auto found = m_cache.find(field);
    return found == m_cache.end() ? nullptr : found->second.Get();
}

XProfDirItem *CDirectoryDlg::ItemAt(int row) const
{
    if (!m_directory || row < 0 || row >= int(m_directory->Items().size()))
        return nullptr;
    return m_directory->Items()[std::size_t(row)].Get();
}

void CDirectoryDlg::markModified()
{
    if (m_directory)
        m_directory->SetModified();
}

void CDirectoryDlg::RefillAvailable()
{
    const int first = m_available->GetNextItem(-1, kNextSelected);
    long remembered = -1;
    if (first > 0)
        remembered = m_available->GetItemData(first);
    int select = first;
    m_available->DeleteAllItems();
    if (m_directory) {
        std::unordered_set<int> used;
        for (const XPtr<XProfDirItem> &item : m_directory->Items())
            if (item)
                used.insert(item->FieldId());
        for (const XPtr<XChFieldDef> &field : m_fields) {
            if (!IsEligible(field.Get()) || used.count(int(field->GetId())))
                continue;
            const int at = m_available->InsertItem(m_available->GetItemCount(),
                                                   fieldName(field.Get()));
            m_available->SetItemData(at, long(field->GetId()));
            if (remembered >= 0 && field->GetId() == remembered)
                select = at;
        }
    }
    const int count = m_available->GetItemCount();
    select = std::clamp(select, 0, std::max(0, count - 1));
    if (count > 0)
        m_available->SetItemState(select, kStateSelected, kStateSelected);
    Button(kAddId)->setEnabled(m_available->GetSelectedCount() > 0);
}

void CDirectoryDlg::RefillGrid(bool clearFirst)
{
    {
        CDirectoryGrid::CUpdateLocker lock(m_grid);
        if (clearFirst)
            m_grid->SetRowCount(0);
        if (m_directory) {
            const ProfDirVector &items = m_directory->Items();
            if (!clearFirst && m_grid->GetRowCount() > long(items.size()))
                m_grid->SetRowCount(long(items.size()));
            for (std::size_t i = 0; i < items.size(); ++i) {
                XProfDirItem *item = items[i].Get();
                const int row = int(i);
                XChFieldDef *field = item ? fieldOf(item->FieldId()) : nullptr;
                const QString name = field ? fieldName(field) : QString();
                // A column without a label of its own is captioned by its field.
                const QString label = item ? item->Label() : QString();
                m_grid->SetCellText(row, 0, label.isEmpty() ? name : label);
                m_grid->SetCellText(row, 1, name);
            }
        }
        UpdateButtons();
    }
    m_grid->Redraw();
}

void CDirectoryDlg::UpdateButtons()
{
    const int items = m_directory ? int(m_directory->Items().size()) : 0;
    std::vector<std::uint32_t> selected;
    m_grid->GetSelectedRows(selected);
    long row = -1, col = -1;
    const bool current = m_grid->GetCurrentCell(row, col, false);
    const long rows = m_grid->GetRowCount();
    // Format needs the application's format sheet.
    Button(kFormatId)->setEnabled(!selected.empty() && items > 0 &&
                                  CXPropInfo::getGlobalPropSheetCallBack());
    Button(kRemoveId)->setEnabled(!selected.empty() && items > 0);
    Button(kMoveUpId)->setEnabled(current && row > 0);
    Button(kMoveDownId)->setEnabled(current && row < rows - 1);
    Button(kRemoveAllId)->setEnabled(items > 0);
    Button(kAddAllId)->setEnabled(m_available->GetItemCount() > 0);
    Button(1)->setEnabled(rows > 0);
}

void CDirectoryDlg::accept()
{
    // A directory without a field is not one: OK stays without effect.
    if (!m_directory || m_directory->Items().empty())
        return;
    // The name typed last counts even when the edit kept the focus (Return).
    if (m_mode == mdDirectory && m_name->text() != m_directory->Name()) {
        m_directory->SetName(m_name->text());
        markModified();
    }
    CZTDialog::accept();
}

// ---- ITextReceiver ----

bool CDirectoryDlg::ReceiveText(int row, const QString &text)
{
    XProfDirItem *item = ItemAt(row);
    if (!item)
        return false;
    item->SetLabel(text);
    item->SetModified();
    markModified();
    return true;
}

int CDirectoryDlg::GetRowsCount()
{
    return m_directory ? int(m_directory->Items().size()) : 0;
}

bool CDirectoryDlg::CanResetLabel(int row, int col)
{
    if (col != 0 || row < 0 || row >= m_grid->GetRowCount())
        return false;
    m_resetRow = row;
    return true;
}

void CDirectoryDlg::ResetLabel()
{
    const int row = std::exchange(m_resetRow, -1);
    if (row < 0 || row >= m_grid->GetRowCount())
        return;
    XProfDirItem *item = ItemAt(row);
    if (!item)
        return;
    XChFieldDef *field = nullptr;
    if (m_project && m_project->GetFieldDef(item->FieldId(), &field) && field) {
        item->SetLabel(fieldName(field));
        static_cast<XObj *>(field)->Release();
    } else {
        item->SetLabel(dt::directoryString(dt::kTextLabel));
    }
    m_grid->SetCellText(row, 0, item->Label());
    m_grid->Redraw();
    item->SetModified();
    markModified();
}

CTextStyle *CDirectoryDlg::GetTextStyle(long row, long col, unsigned long *rowColour, bool)
{
    if (rowColour && m_directory)
        *rowColour = (row % 2) ? m_directory->EvenRows() : m_directory->OddRows();
    if (row < 0 || !m_directory || row >= long(m_directory->Items().size()))
        return nullptr;
    XProfDirItem *item = ItemAt(int(row));
    if (!item)
        return nullptr;
    return dynamic_cast<CTextStyle *>(item->Props().Find(col == 1 ? xpTextStyle : xpTextStyle2));
}

} // namespace kvx
