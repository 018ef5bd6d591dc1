#include "Widgora/DefineFields/FieldDefStyleOf.h"
#include "Widgora/DefineFields/GridDefineLabels.h"

#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/TypeChange.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/DefineFields/DefineFieldsApplier.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"
#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/Texts/WidgoraTexts.h"
#include "Widgora/ValueMaps/MappedFieldsDlg.h"
#include "Widgora/ValueMaps/ValueMapTexts.h"

#include <QtGui/QKeyEvent>

#include <algorithm>
#include <map>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace text = nmDefineFieldsText;
using nmWidgoraText::widgoraString;
using EState = CCmnFieldDef::EState;

namespace {

/// The add batch of the receiver: the first one holds the table's repaint back.
struct SAddBatch
{
    bool locked = false;
};

} // namespace

CGridDefineLabels::CGridDefineLabels(CCmnFieldDefList &list, IXPropSheetCallBack *callback,
                                     nmZTSET::FieldDef::IDefineFieldsEditor *editor,
                                     IDefineFieldsApplier *applier, QWidget *parent)
    : CZTDialog(kTemplateId, parent, QStringLiteral("StgGridDefineLabels"))
    , m_list(list)
    , m_callback(callback)
    , m_editor(editor)
    , m_applier(applier)
{
    setWindowTitle(widgoraString(text::kCaption));
    setObjectName(QStringLiteral("GridDefineLabels"));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    m_table = new CFldTblNew(this);
    m_table->setObjectName(QStringLiteral("grid%1").arg(kTableId));
    m_table->setMinimumSize(640, 300);
    layout->addWidget(m_table, 1);
    auto *row = new QHBoxLayout;
    for (const auto &[id, textId] : {std::pair{kAddId, text::kAdd},
                                     {kAddMappedId, text::kAddMapped},
                                     {kAddSmartId, text::kAddSmart},
                                     {kDeleteId, text::kDelete},
                                     {kPredefinedId, text::kPredefined},
                                     {kDuplicatesId, text::kDuplicates}})
        row->addWidget(addButton(id, textId));
    row->addStretch(1);
    QPushButton *ok = addButton(1, text::kOk);
    ok->setDefault(true);
    row->addWidget(ok);
    row->addWidget(addButton(2, text::kCancel));
    row->addWidget(addButton(kApplyId, text::kApply));
    layout->addLayout(row);

    connect(Button(kAddId), &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(Button(kAddMappedId), &QPushButton::clicked, this, [this] { OnAddMapped(); });
    connect(Button(kAddSmartId), &QPushButton::clicked, this, [this] { OnAddSmart(); });
    connect(Button(kDeleteId), &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(Button(kPredefinedId), &QPushButton::clicked, this, [this] { OnPredefined(); });
    connect(Button(kApplyId), &QPushButton::clicked, this, [this] { OnApply(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(Button(2), &QPushButton::clicked, this, &QDialog::reject);
    // The duplicates settings need the document's dialog, which this program has not yet.
    Button(kDuplicatesId)->setEnabled(false);
    Button(kAddId)->installEventFilter(this);
    Button(2)->installEventFilter(this);

    // The duplicate key: none in alternate-reporting mode (the reporting line keys the
    // duplicates), else the first field the project designates.
    XVariant option;
    CProjectServices *services =
        m_list.GetXProject() ? ProjectOf(static_cast<XObj *>(m_list.GetXProject())) : nullptr;
    m_alternateReporting = services &&
                           services->Parameters().GetParamValue(kOptionSetting, kOptionEntry,
                                                                option) &&
                           option.GetKind() == xvInt &&
                           (option.GetInt() & kAlternateReportingBit) != 0;
    for (const auto &copy : m_list.Items()) {
        const CFieldDefStyleProp *held = nmDefineFields::StyleOf(*copy);
        if (!m_alternateReporting && copy->GetField() && held &&
            (held->m_flags & nmDefineFields::kDesignatedFlag)) {
            m_keyFieldId = copy->getID();
            break;
        }
    }
    // The automatic update of the duplicates follows the project's own setting (the one by
    // which the chart links boxes by their key after an edit).
    XPropAuto<CProjectStyleProp> linking(CProjectStyle::mSetting10);
    m_autoUpdate = !m_alternateReporting && m_list.GetXProject() &&
                   m_list.GetXProject()->GetProjectStyle(linking) &&
                   (linking.m_members & CProjectStyle::mSetting10) && linking.m_setting10 != 0;
    m_keyAtOpen = m_keyFieldId;
    m_list.m_nDottedLineFieldId = m_keyFieldId;
    m_list.m_nOldDottedLineFieldId = m_keyAtOpen;
    m_list.m_bDottedLineAutoUpdate = m_autoUpdate;

    // The dialog hears of the project's steps first.
    if (XProject *project = m_list.GetXProject())
        if (auto *app = dynamic_cast<XChartApp *>(project->GetHolder()))
            Attach(app, true);
}

CGridDefineLabels::~CGridDefineLabels()
{
    Detach();
}

void CGridDefineLabels::OnItemsChanged(XUpdator *updator)
{
    if (!updator || updator->GetProject() != m_list.GetXProject())
        return;
    std::map<XObj *, const ITypeChange *> changes;
    if (!updator->GetTypeChanges(changes) || changes.empty())
        return;
    const std::map<XObj *, const expression::ITypeChange *> forConditions(changes.begin(),
                                                                         changes.end());
    for (const auto &copy : m_list.Items()) {
        std::vector<long> reads;
        if (copy->GetState() == EState::Deleted || !copy->isFormula(&reads))
            continue;
        bool changed = false;
        if (CCmnPropFormulaFmt *formula = copy->FormulaProp(); formula && formula->m_expression) {
            // The condition may share its tree with the chart's formula: a copy of its own.
            XPtr<CExpression> retyped = formula->m_expression->Copy();
            if (retyped && retyped->ChangeTypes(forConditions)) {
                formula->m_expression = retyped;
                formula->m_members |= CFormula6::mExpression;
                changed = true;
            }
        }
        // The fields its operand lines read, and those of the formula the chart holds.
        if (const CCmnFieldDef::SFormula *held = copy->Formula())
            for (const CCmnFieldDef::SUse &use : held->uses)
                reads.push_back(use.fieldId);
        for (const long id : reads) {
            const CCmnFieldDef *read = m_list.getFieldDefByID(id);
            if (read && read->GetField() && changes.count(static_cast<XObj *>(read->GetField())))
                changed = true;
        }
        if (changed)
            copy->SetChangedFlag(); // a new copy stays new
    }
}

QPushButton *CGridDefineLabels::addButton(unsigned id, std::uint32_t textId)
{
    auto *button = new QPushButton(widgoraString(textId), this);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    m_buttons.push_back(button);
    return button;
}

QPushButton *CGridDefineLabels::Button(unsigned id) const
{
    const QString name = QString::number(id);
    for (QPushButton *button : m_buttons)
        if (button->objectName() == name)
            return button;
    return nullptr;
}

bool CGridDefineLabels::AreDefinitionsLocked() const
{
    XProject *project = m_list.GetXProject();
    XPropAuto<CProjectStyleProp> style(CProjectStyle::mFieldDefsLocked);
    return project && project->GetProjectStyle(style) &&
           (style.m_members & CProjectStyle::mFieldDefsLocked) && style.m_fieldDefsLocked != 0;
}

void CGridDefineLabels::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_table->Setup(this, &m_list);
    updateBtnState();
    doUpdateAddMapBtnState();
    if (AreDefinitionsLocked()) {
        for (const unsigned id : {kAddId, kAddMappedId, kDeleteId, kPredefinedId, kAddSmartId})
            Button(id)->setEnabled(false);
        zt::platform::prompter().Message(this, widgoraString(text::kDefinitionsLocked), QString(),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
    }
}

CCmnFieldDef *CGridDefineLabels::getSelectedFieldDef()
{
    return m_table ? m_table->GetCurrentFieldDef() : nullptr;
}

void CGridDefineLabels::updateBtnState()
{
    if (!m_table)
        return;
    std::vector<std::uint32_t> rows;
    Button(kDeleteId)->setEnabled(!AreDefinitionsLocked() &&
                                  m_table->GetSelectedRows(rows) == 1);
}

void CGridDefineLabels::doUpdateAddMapBtnState()
{
    bool key = false;
    for (const auto &copy : m_list.Items()) {
        const int type = copy->getSchema() & 0xFF;
        if (copy->GetState() != EState::Deleted && !copy->isMap() && !copy->isFormula() &&
            type != 5 && type != 6)
            key = true;
    }
    Button(kAddMappedId)->setEnabled(key && !AreDefinitionsLocked());
}

bool CGridDefineLabels::doAddNewField()
{
    if (!m_table)
        return false;
    m_list.addNewField(0x0101, QString(), false, false);
    const long rows = m_table->RefreshRows();
    m_table->SetCurrentCell(rows - 1, CFldTblNew::colName, 0x8); // and in sight
    m_table->setFocus();
    return true;
}

void CGridDefineLabels::OnAdd()
{
    if (!m_table->ValidateNames())
        return;
    doAddNewField();
    doUpdateAddMapBtnState();
}

void CGridDefineLabels::OnAddMapped()
{
    if (!m_table || !m_table->ValidateNames())
        return;
    // A text computed by its value map, named as the maps' dialogs name it.
    CCmnFieldDef *added = &m_list.addNewField(
        CMappedFieldsDlg::kMappedSchema,
        nmValueMapText::valueMapString(nmValueMapText::kMappedFieldName), true, false);
    CCmnFieldDef::SFormula formula;
    formula.function = ThreeLetterCode("map");
    formula.range = ThreeLetterCode("slf");
    added->SetFormula(formula);
    // The first field that can key it, not a picture, is its key until the user picks one.
    for (const auto &copy : m_list.Items()) {
        if (copy.get() != added && copy->canbeMap() && !copy->isMap() &&
            (copy->getSchema() & 0xFF) != 5) {
            added->doSetMappedFD(copy.get());
            break;
        }
    }
    m_table->RefreshRows();
    // Without its map the new field is no mapped field: it goes again.
    if (!doMappedField(added, true, true)) {
        const long id = added->getID();
        auto &items = m_list.Items();
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [id](const auto &copy) { return copy->getID() == id; }),
                    items.end());
        m_table->SetRowCount(long(items.size()));
    }
    m_table->RefreshRows();
    doUpdateAddMapBtnState();
}

void CGridDefineLabels::OnAddSmart()
{
    if (!m_table->ValidateNames() || !doAddNewField())
        return;
    CCmnFieldDef &added = *m_list.Items().back();
    added.SetChangedFlag();
    if (CFieldDefStyleProp *held = nmDefineFields::StyleOf(added)) {
        held->m_schema |= CCmnFieldDef::kSmartBit;
        held->m_members |= CFieldDefStyle::mSchema;
    }
    m_table->RefreshRows();
}

void CGridDefineLabels::OnDelete()
{
    m_table->DeleteSelectedRow();
    updateBtnState();
    clearDependents();
    correctExpressions();
    doUpdateAddMapBtnState();
    for (const auto &copy : m_list.Items()) {
        if (copy->GetState() != EState::Deleted)
            continue;
        if (copy->getID() == m_list.m_nChartFieldId1)
            m_list.m_nChartFieldId1 = -1;
        if (copy->getID() == m_list.m_nChartFieldId2)
            m_list.m_nChartFieldId2 = -1;
    }
}

void CGridDefineLabels::OnPredefined()
{
    if (!m_table || !m_table->ValidateNames())
        return;
    CSelectFieldsDlg dialog(this, this, m_cataloguePath);
    zt::platform::prompter().RunModal(&dialog);
}

void *CGridDefineLabels::OnStartAdd()
{
    if (!m_table)
        return nullptr;
    auto *batch = new SAddBatch;
    if (!m_openBatch) {
        m_openBatch = batch;
        batch->locked = true;
        m_table->setUpdatesEnabled(false);
    }
    return batch;
}

void CGridDefineLabels::AddField(std::int32_t schema, const QString &name, bool hyperlink)
{
    if (!m_table)
        return;
    m_list.addNewField(schema, name, true, hyperlink);
    const long rows = m_table->RefreshRows();
    m_table->scrollTo(m_table->model()->index(int(rows - 1), int(CFldTblNew::colName)));
    if (schema == 0x0D01)
        doCheckForPrimaryEmail();
    doUpdateAddMapBtnState();
}

void CGridDefineLabels::OnFinishAdd(void *token)
{
    auto *batch = static_cast<SAddBatch *>(token);
    if (!batch)
        return;
    if (token == m_openBatch) {
        m_openBatch = nullptr;
        m_table->setUpdatesEnabled(true);
        m_table->Redraw();
    }
    delete batch;
}

void CGridDefineLabels::doCheckForPrimaryEmail()
{
    CCmnFieldDef *first = nullptr;
    for (const auto &copy : m_list.Items()) {
        bool primary = false;
        if (copy->GetState() == EState::Deleted || !copy->isEmail(&primary))
            continue;
        if (primary)
            return;
        if (!first)
            first = copy.get();
    }
    if (CFieldDefStyleProp *held = first ? nmDefineFields::StyleOf(*first) : nullptr) {
        held->m_flags |= nmDefineFields::kPrimaryMailFlag;
        held->m_members |= CFieldDefStyle::mMailOption;
        first->SetChangedFlag();
    }
}

bool CGridDefineLabels::Apply()
{
    refillValueMaps();
    if (!m_table->ValidateNames())
        return false;
    if (CCmnFieldDef *key = m_list.getFieldDefByID(m_keyFieldId);
        !key || key->GetState() == EState::Deleted)
        m_keyFieldId = -1;
    if (m_keyFieldId != m_keyAtOpen || m_autoUpdate != m_list.m_bDottedLineAutoUpdate) {
        m_list.m_nOldDottedLineFieldId = m_keyAtOpen;
        m_list.m_nDottedLineFieldId = m_keyFieldId;
        m_list.m_bDottedLineAutoUpdate = m_autoUpdate;
        m_list.setNeedNewDottedLine(true);
    }
    m_list.restoreFirstOrder();
    return true;
}

void CGridDefineLabels::OnApply()
{
    if (!Apply() || !m_applier || !m_applier->ApplyDefineFields(m_list))
        return;
    m_list.Init(m_list.GetXProject());
    m_table->SetRowCount(0);
    m_table->RefreshRows();
    updateBtnState();
    doUpdateAddMapBtnState();
}

void CGridDefineLabels::OnOK()
{
    if (!Apply())
        return; // the table told the bad name and opened its cell
    accept();
}

bool CGridDefineLabels::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool back = key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Left ||
                          (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        const bool forward = (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)) ||
                             key->key() == Qt::Key_Right;
        if (back && watched == Button(kAddId) && m_table->MoveFocusBackward()) {
            m_table->setFocus();
            return true;
        }
        if (forward && watched == Button(2) && m_table->MoveFocusForward()) {
            m_table->setFocus();
            return true;
        }
    }
    return CZTDialog::eventFilter(watched, event);
}

int DoSetupFields(CCmnFieldDefList &list, IXPropSheetCallBack *callback,
                  nmZTSET::FieldDef::IDefineFieldsEditor *editor, IDefineFieldsApplier *applier,
                  QWidget *parent)
{
    CGridDefineLabels dialog(list, callback, editor, applier, parent);
    return zt::platform::prompter().RunModal(&dialog) == QDialog::Accepted ? 1 : 2;
}

} // namespace kvx
