#include "Widgora/DefineFields/FieldFormulaDlg.h"

#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {

namespace text = nmDefineFieldsText;
using nmWidgoraText::widgoraString;

namespace {

/// The functions a formula field may compute (a value map has a dialog of its own).
constexpr char kFunctions[][4] = {"alc", "avg", "cmp", "cnt", "day", "eqs", "fot",
                                   "len", "lwr", "max", "min", "mon", "ocr", "prd",
                                   "ref", "slt", "slv", "smd", "srt", "std", "sum",
                                   "trm", "ulv", "upr", "var", "yer"};
/// The ranges of boxes a formula reads.
constexpr char kRanges[][4] = {"slf", "mgr", "sub", "sui", "sib", "brn", "bre",
                                "lvl", "ami", "ame", "top", "all"};

/// `combo` filled with `names` (by their text), `current` chosen (else `fallback`).
void fillCodes(QComboBox &combo, QString (*textOf)(std::int32_t), const auto &names,
               std::int32_t current, std::int32_t fallback, bool sorted)
{
    std::vector<std::pair<QString, std::int32_t>> items;
    for (const auto &name : names)
        items.emplace_back(textOf(ThreeLetterCode(name)), ThreeLetterCode(name));
    if (sorted)
        std::sort(items.begin(), items.end());
    for (const auto &[shown, code] : items)
        combo.addItem(shown, code);
    int at = combo.findData(current);
    if (at < 0)
        at = combo.findData(fallback);
    combo.setCurrentIndex(std::max(at, 0));
}

} // namespace

CFieldFormulaDlg::CFieldFormulaDlg(CCmnFieldDef &field, const CCmnFieldDefList &list,
                                   QWidget *parent)
    : CZTDialog(0, parent)
{
    setObjectName(QStringLiteral("FieldFormulaDlg"));
    setWindowTitle(widgoraString(text::kFormulaCaption).arg(field.GetName()));
    // The formula the field computes: as the chart holds it, else as the editor left it.
    const CCmnPropFormulaFmt *held = field.isFormula() ? field.FormulaProp() : nullptr;
    const CCmnFieldDef::SFormula *bound = field.isFormula() ? field.Formula() : nullptr;
    const std::int32_t function = bound ? bound->function : held ? held->m_function : 0;
    const std::int32_t range = bound ? bound->range : held ? held->m_scope : 0;
    auto lineField = [bound, held](int line) -> long {
        if (bound)
            return std::size_t(line) < bound->uses.size() ? bound->uses[std::size_t(line)].fieldId
                                                          : -1;
        return held ? held->getLineFdId(line) : -1;
    };
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_function = new QComboBox(this);
    m_function->setObjectName(QStringLiteral("function"));
    fillCodes(*m_function, &CZTField::GetFormulaNameString, kFunctions,
              function, ThreeLetterCode("sum"), true);
    form->addRow(widgoraString(text::kFormulaFunctionLabel), m_function);
    m_range = new QComboBox(this);
    m_range->setObjectName(QStringLiteral("range"));
    fillCodes(*m_range, &CZTField::GetFormulaRangeString, kRanges,
              range, ThreeLetterCode("slf"), false);
    form->addRow(widgoraString(text::kFormulaRangeLabel), m_range);
    for (int line = 0; line < CCmnPropFormulaFmt::kLineCount; ++line) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("line%1").arg(line + 1));
        combo->addItem(widgoraString(text::kFormulaNoField), qlonglong(-1));
        for (const auto &copy : list.Items())
            if (copy.get() != &field && copy->GetState() != CCmnFieldDef::EState::Deleted &&
                (copy->getSchema() & 0xFF) != 5)
                combo->addItem(copy->GetName(), qlonglong(copy->getID()));
        combo->setCurrentIndex(std::max(combo->findData(qlonglong(lineField(line))), 0));
        form->addRow(widgoraString(text::kFormulaLineLabel).arg(line + 1), combo);
        m_lines[std::size_t(line)] = combo;
    }
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton *ok = buttons->addButton(widgoraString(text::kOk), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("button1"));
    ok->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(widgoraString(text::kCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("button2"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CFieldFormulaDlg::~CFieldFormulaDlg() = default;

CCmnFieldDef::SFormula CFieldFormulaDlg::Formula() const
{
    CCmnFieldDef::SFormula formula;
    formula.function = m_function->currentData().toInt();
    formula.range = m_range->currentData().toInt();
    // The first field read starts the formula, the others are added to it.
    for (const QComboBox *line : m_lines)
        if (const long id = long(line->currentData().toLongLong()); id != -1)
            formula.uses.push_back({formula.uses.empty() ? 0 : 1, id});
    return formula;
}

} // namespace kvx
