#include "Widgora/DefineFields/FieldDefStyleOf.h"
#include "Widgora/DefineFields/SelectFieldsDlg.h"

#include "Corvalin/Boundary/ItemNames.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <QtCore/QDir>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace text = nmDefineFieldsText;
using nmWidgoraText::widgoraString;

CSelectFieldsDlg::CSelectFieldsDlg(IFieldReciever *receiver, QWidget *parent, const QString &path)
    : CZTDialog(kTemplateId, parent)
    , m_receiver(receiver)
    , m_path(path.isEmpty() ? GetFilePath() : path)
{
    setWindowTitle(widgoraString(text::kPredefinedCaption));
    setObjectName(QStringLiteral("SelectFieldsDlg"));
    auto *layout = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("list%1").arg(kListId));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumSize(420, 360);
    layout->addWidget(m_list, 1);
    auto *buttons = new QDialogButtonBox(Qt::Horizontal, this);
    m_add = buttons->addButton(widgoraString(text::kPredefinedAdd), QDialogButtonBox::ActionRole);
    m_add->setObjectName(QStringLiteral("button1"));
    m_add->setDefault(true);
    QPushButton *close =
        buttons->addButton(widgoraString(text::kPredefinedClose), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("button2"));
    layout->addWidget(buttons);
    connect(m_add, &QPushButton::clicked, this, [this] { AddSelected(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { updateAdd(); });
    auto *all = new QShortcut(QKeySequence::SelectAll, m_list);
    connect(all, &QShortcut::activated, m_list, &QTreeWidget::selectAll);
}

CSelectFieldsDlg::~CSelectFieldsDlg() = default;

QString CSelectFieldsDlg::GetFileName()
{
    return QStringLiteral("predefinedfields.xml");
}

QString CSelectFieldsDlg::GetFilePath()
{
    QString folder;
    if (!GetApplicationDataPath(folder, kCurrentAppDataVersion, true) || folder.isEmpty())
        return {};
    return QDir(folder).filePath(GetFileName());
}

QString CSelectFieldsDlg::TypeText(std::int32_t schema)
{
    switch (schema & 0xFF) {
    case 1:
    case 2:
        return nmDefineFields::SchemaName(0x0101, true);
    case 3:
    case 4:
        return nmDefineFields::SchemaName(0x0904, false);
    case 5:
        return nmDefineFields::SchemaName(0x0C05, false);
    case 6:
        return nmDefineFields::SchemaName(0x0806, false);
    default:
        return {};
    }
}

QString CSelectFieldsDlg::CategoryText(std::int32_t schema)
{
    static const int named[] = {0, 0, 0x0201, 0x0301, 0x0401, 0x0501, 0x0601, 0x0702,
                                0, 0x0904, 0x0A03, 0x20B03, 0, 0x0D01};
    const int category = (schema >> 8) & 0xFF;
    if (category < 0 || category >= int(std::size(named)) || !named[category])
        return {};
    return nmDefineFields::SchemaName(named[category], false);
}

void CSelectFieldsDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_list->setHeaderLabels({widgoraString(text::kFieldNameColumn),
                             widgoraString(text::kFieldTypeColumn),
                             widgoraString(text::kFieldCategoryColumn)});
    m_list->clear();
    m_fields.clear();
    const CPredefinedFieldsReader reader(m_path);
    if (!reader.IsValid()) {
        zt::platform::prompter().Message(this, reader.Error(), QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONNONE);
    } else {
        for (int index = 0; index < reader.Count(); ++index) {
            CPredefinedFieldsReader::CPredefinedField field;
            if (!reader.GetField(index, field)) {
                // A broken entry ends the list: the rows before it stay.
                if (!reader.EntryError().isEmpty())
                    zt::platform::prompter().Message(this, reader.EntryError(), QString(),
                                                     zt::platform::MB_OK,
                                                     zt::platform::MB_ICONNONE);
                break;
            }
            auto *row = new QTreeWidgetItem(m_list);
            row->setText(0, field.name);
            row->setText(1, TypeText(field.schema));
            row->setText(2, CategoryText(field.schema));
            row->setData(0, Qt::UserRole, int(m_fields.size()));
            m_fields.push_back(field);
        }
    }
    for (int column = 0; column < m_list->columnCount(); ++column)
        m_list->resizeColumnToContents(column);
    if (QTreeWidgetItem *first = m_list->topLevelItem(0)) {
        m_list->setCurrentItem(first);
        first->setSelected(true);
    }
    updateAdd();
    m_list->setFocus();
    m_initialHighlight = true;
}

void CSelectFieldsDlg::updateAdd()
{
    m_add->setEnabled(!m_list->selectedItems().isEmpty());
}

void CSelectFieldsDlg::AddSelected()
{
    void *token = m_receiver ? m_receiver->OnStartAdd() : nullptr;
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    for (QTreeWidgetItem *row : selected) {
        const int index = row->data(0, Qt::UserRole).toInt();
        if (m_receiver && index >= 0 && index < int(m_fields.size())) {
            const auto &field = m_fields[std::size_t(index)];
            m_receiver->AddField(field.schema, field.name, field.hyperlink);
        }
    }
    m_list->clearSelection();
    if (m_receiver)
        m_receiver->OnFinishAdd(token);
    setFocus();
}

} // namespace kvx
