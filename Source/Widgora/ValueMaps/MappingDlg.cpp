// The value-mapping dialog's window: its controls, the key list, the buttons that add, delete
// and move rows, pictures and symbols, the export, OK and Cancel. The rows' own rules (the key
// values of the chart, the order, the checks, the conversion and the imports) are in
// MappingRows.cpp and MappingImport.cpp.

#include "Widgora/ValueMaps/MappingDlg.h"

#include "OfficeHelpers/Sheetrin/AdvExportExcelInfo.h"
#include "OfficeHelpers/Sheetrin/TableWorkbook.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Grid/GridModel.h"
#include "Panovex/Links/ArrowButton.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnMapRow.h"
#include "Widgora/ValueMaps/MapTable.h"
#include "Widgora/ValueMaps/MappingOwner.h"
#include "Widgora/ValueMaps/ValueMapTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <list>

namespace kvx {

namespace vt = nmValueMapText;
namespace pf = zt::platform;

namespace {

constexpr int kMappingFileChars = 260;
const QString kLineBreak = QStringLiteral("\r\n");
const QString kShownLineBreak = QStringLiteral("\\n");

QString mappingId(unsigned id)
{
    return QString::number(id);
}

} // namespace

CMappingDlg::CMappingDlg(CCmnFieldDef &field, IMappingOwner &owner, QWidget *parent)
    : CZTDialog(kTemplateId, parent, QStringLiteral("MappingDlg"))
    , m_field(field)
    , m_owner(owner)
    , m_oldDefault(field.getDefaultRow())
    , m_oldMappedFD(field.getMappedFD())
    , m_rows(field.GetMappedList())
{
    for (const auto &row : m_rows) {
        const QString key = row->getKey(false);
        if (!key.contains(kLineBreak))
            continue;
        m_lineBreakKeys.emplace_back(row.get(), key);
        QString shown = key;
        shown.replace(kLineBreak, kShownLineBreak);
        row->setKey(shown, false);
    }
    buildControls();
}

CMappingDlg::~CMappingDlg() = default;

void CMappingDlg::buildControls()
{
    setWindowTitle(vt::valueMapString(vt::kMappingCaption));
    setObjectName(QStringLiteral("MappingDlg"));
    resize(568, 488); // 284 x 244 dialog units
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(vt::valueMapString(vt::kMapUsing), this);
    m_mapUsing = new QComboBox(this);
    m_mapUsing->setObjectName(mappingId(kMapUsingId));
    label->setBuddy(m_mapUsing);
    m_matchCase = new QCheckBox(vt::valueMapString(vt::kMatchCase), this);
    m_matchCase->setObjectName(mappingId(kMatchCaseId));
    top->addWidget(label);
    top->addWidget(m_mapUsing, 1);
    top->addWidget(m_matchCase);
    layout->addLayout(top);

    auto *middle = new QHBoxLayout;
    m_grid = CMapTable::CreateOn(nullptr, *this);
    m_grid->setObjectName(mappingId(kGridId));
    middle->addWidget(m_grid, 1);
    auto *arrows = new QVBoxLayout;
    m_up = new CArrowButton(true, this);
    m_up->setObjectName(mappingId(kUpId));
    m_down = new CArrowButton(false, this);
    m_down->setObjectName(mappingId(kDownId));
    m_up->setToolTip(vt::valueMapString(vt::kMoveUpTip));
    m_down->setToolTip(vt::valueMapString(vt::kMoveDownTip));
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    arrows->addStretch(1);
    middle->addLayout(arrows);
    layout->addLayout(middle, 1);

    auto *bottom = new QHBoxLayout;
    const auto button = [this, bottom](std::uint32_t text, unsigned id) {
        auto *made = new QPushButton(vt::valueMapString(text), this);
        made->setObjectName(mappingId(id));
        made->setAutoDefault(false);
        bottom->addWidget(made);
        return made;
    };
    m_add = button(vt::kAdd, kAddId);
    m_delete = button(vt::kDelete, kDeleteId);
    m_symbol = button(vt::kUseSymbol, kSymbolId);
    bottom->addStretch(1);
    m_import = button(vt::kImportButton, kImportId);
    m_export = button(vt::kExportButton, kExportId);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_export, &QPushButton::clicked, this, [this] { OnExport(); });
    connect(m_import, &QPushButton::clicked, this, [this] {
        doRunImport(nullptr);
        UpdateMoveButtons();
    });
    connect(m_symbol, &QPushButton::clicked, this, [this] { OnUseSymbol(); });
    connect(m_up, &QPushButton::clicked, this, [this] { OnMoveUp(); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnMoveDown(); });
    connect(m_matchCase, &QCheckBox::clicked, this, [this] { OnMatchCase(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CMappingDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    fillMapUsing();
    connect(m_mapUsing, &QComboBox::currentIndexChanged, this, [this] { OnMapUsingChanged(); });
    m_matchCase->setChecked(m_field.getMatchCase());
    m_export->setEnabled(!m_rows.empty());
    m_delete->setEnabled(false);
    m_up->setEnabled(false);
    m_down->setEnabled(false);
    m_symbol->setEnabled(false);
    RefreshKeyValues(true);
    UpdateMoveButtons();
    for (const auto &row : m_rows)
        m_grid->AppendRow(row.get());
    m_grid->ResizeColumns();
}

void CMappingDlg::fillMapUsing()
{
    CCmnFieldDefList *list = m_owner.getFieldDefList();
    int selected = -1;
    if (list)
        for (const auto &copy : list->Items()) {
            const std::int32_t schema = copy->getSchema();
            if (!copy->canbeMap() || (schema & CCmnFieldDef::kSmartBit) || (schema & 0xff) == 5 ||
                copy->getID() == m_field.getID())
                continue;
            m_mapUsing->addItem(copy->GetName(),
                                QVariant::fromValue(reinterpret_cast<quintptr>(copy.get())));
            if (m_oldMappedFD && copy->getID() == m_oldMappedFD->getID())
                selected = m_mapUsing->count() - 1;
        }
    if (selected < 0 && m_mapUsing->count() > 0)
        selected = 0;
    m_mapUsing->setCurrentIndex(selected);
}

CCmnFieldDef *CMappingDlg::KeyField() const
{
    if (!m_mapUsing || m_mapUsing->currentIndex() < 0)
        return nullptr;
    auto *copy = reinterpret_cast<CCmnFieldDef *>(m_mapUsing->currentData().value<quintptr>());
    CCmnFieldDefList *list = m_owner.getFieldDefList();
    // Only a copy the list still holds.
    if (!copy || !list || !std::any_of(list->Items().begin(), list->Items().end(),
                                       [copy](const auto &each) { return each.get() == copy; }))
        return nullptr;
    return copy;
}

bool CMappingDlg::IsMatchCase() const
{
    return m_matchCase && m_matchCase->isChecked();
}

void CMappingDlg::focusCell(long row, long column, bool edit)
{
    if (!m_grid || row < 0 || row >= m_grid->GetRowCount())
        return;
    m_grid->SetCurrentCell(row, column, 0x8);
    m_grid->setFocus();
    if (edit)
        m_grid->edit(m_grid->Model().index(int(row), int(column)));
}

void CMappingDlg::AddMapRow(std::shared_ptr<CMapRow> row, bool edit)
{
    if (!row)
        return;
    m_grid->setUpdatesEnabled(false);
    m_added.push_back(row.get());
    m_rows.push_back(row);
    m_grid->AppendRow(row.get());
    m_grid->setUpdatesEnabled(true);
    focusCell(m_grid->GetRowCount() - 1, CMapTable::kKeyColumn, edit);
    m_export->setEnabled(true);
    m_delete->setEnabled(true);
}

void CMappingDlg::OnAdd()
{
    AddMapRow(std::make_shared<CMapRow>(), true);
    m_down->setEnabled(false);
}

void CMappingDlg::OnDelete()
{
    long row = 0, column = 0;
    if (m_grid->GetCurrentCell(row, column, false) && row >= 0 && row < long(m_rows.size()) &&
        pf::prompter().Message(this, vt::valueMapString(vt::kDeleteValue), windowTitle(),
                               pf::MB_YESNO, pf::MB_ICONQUESTION) == pf::IDYES) {
        m_grid->RemoveRow(row);
        m_grid->clearSelection();
        m_grid->setCurrentIndex(QModelIndex());
        m_deleted.push_back(m_rows[std::size_t(row)]);
        m_rows.erase(m_rows.begin() + row);
        m_grid->Redraw();
    }
    m_export->setEnabled(!m_rows.empty());
    UpdateMoveButtons();
}

void CMappingDlg::UpdateMoveButtons()
{
    const bool several = m_rows.size() > 1;
    if (m_up->isEnabled())
        m_up->setEnabled(several);
    if (m_down->isEnabled())
        m_down->setEnabled(several);
}

void CMappingDlg::OnMoveUp()
{
    long row = 0, column = 0;
    if (!m_grid->GetCurrentCell(row, column, false) || row <= 0 || row >= long(m_rows.size()))
        return;
    std::swap(m_rows[std::size_t(row)], m_rows[std::size_t(row - 1)]);
    RefillGrid();
    focusCell(row - 1, column, false);
}

void CMappingDlg::OnMoveDown()
{
    long row = 0, column = 0;
    if (!m_grid->GetCurrentCell(row, column, false) || row + 1 >= long(m_rows.size()))
        return;
    std::swap(m_rows[std::size_t(row)], m_rows[std::size_t(row + 1)]);
    RefillGrid();
    focusCell(row + 1, column, false);
}

void CMappingDlg::RefillGrid()
{
    if (m_rows.empty())
        return;
    m_grid->RemoveAllRows();
    for (const auto &row : m_rows)
        m_grid->AppendRow(row.get());
    m_grid->ResizeColumns();
    m_grid->viewport()->update();
}

void CMappingDlg::OnMatchCase()
{
    RefreshKeyValues(false);
    RefillGrid();
}

void CMappingDlg::OnMapUsingChanged()
{
    RefreshKeyValues(false);
    RefillGrid();
}

void CMappingDlg::BrowsePicture(bool symbol)
{
    long row = 0, column = 0;
    const bool current = m_grid->GetCurrentCell(row, column, false);
    std::u16string title = vt::valueMapString(symbol ? vt::kSelectSymbol : vt::kSelectPicture)
                               .toStdU16String();
    const std::u16string filter = vt::valueMapString(vt::kPictureFilter).toStdU16String();
    const std::u16string folder = symbol ? GetSymbolLibraryFolder().toStdU16String()
                                         : std::u16string();
    std::u16string file(kMappingFileChars, u'\0');
    tagXOFN ofn;
    ofn.hwndOwner = this;
    ofn.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    ofn.extraFlags = 0x12;
    ofn.title = title.c_str();
    ofn.filter = filter.c_str();
    ofn.initialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.file = file.data();
    ofn.maxFile = kMappingFileChars;
    ofn.helpId = kHelpId;
    if (CommonGetOpenFileName(ofn) && current) {
        if (CMapRow *mapped = m_grid->GetMapRow(row)) {
            const QString chosen = QString::fromStdU16String(file.c_str());
            mapped->setValue(chosen, true);
            mapped->setPicturePath(true);
            mapped->setPathOptions(ofn.fileType == 1, ofn.saveType == 1);
            m_field.SetChangedFlag();
        }
    }
    RefillGrid();
}

void CMappingDlg::OnExport()
{
    if (!ValidateRows())
        return;
    std::u16string file(kMappingFileChars, u'\0');
    const std::u16string filter = vt::valueMapString(vt::kExportFilter).toStdU16String();
    const std::u16string extension = u"xlsx";
    tagXOFN ofn;
    ofn.hwndOwner = this;
    ofn.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    ofn.filter = filter.c_str();
    ofn.file = file.data();
    ofn.maxFile = kMappingFileChars;
    ofn.defExt = extension.c_str();
    ofn.helpId = kHelpId;
    if (!CommonGetSaveFileName(ofn))
        return;
    const QString path = QString::fromStdU16String(file.c_str());
    // The key and mapped texts stay texts (a key "007" keeps its zeros); the default column
    // holds 1 and 0.
    const std::list<CAdvExportExcelInfo> columns{{0, 0, 1}, {0, 1, 1}, {0, 2, 1},
                                                 {-1, 0, 1}, {-1, 1, 1}, {-1, 2, 0}};
    QString error;
    if (!CTableWorkbook::Write(path, m_grid->ClipboardText(), columns, &error))
        pf::prompter().Message(this, vt::valueMapString(vt::kWorkbookUnwritable).arg(path, error),
                               windowTitle(), pf::MB_OK, pf::MB_ICONERROR);
    m_grid->clearSelection();
}

void CMappingDlg::reject()
{
    // Every row's edits go, added rows with them; the field's default row, key field and the
    // keys shown with their line breaks as they were.
    m_field.undoChanges();
    for (const auto &[row, key] : m_lineBreakKeys)
        row->setKey(key, false);
    for (const auto &row : m_field.GetMappedList())
        row->setDefault(row.get() == m_oldDefault);
    m_field.doSetDefault(nullptr);
    m_field.doSetDefault(m_oldDefault);
    m_field.doSetMappedFD(m_oldMappedFD);
    m_added.clear();
    m_rows.clear();
    m_deleted.clear();
    CZTDialog::reject();
}

} // namespace kvx
