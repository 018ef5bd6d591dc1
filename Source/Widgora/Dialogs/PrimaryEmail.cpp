#include "Widgora/Dialogs/PrimaryEmail.h"

#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/FieldDefListSource.h"
#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

namespace text = nmDefineFieldsText;
using nmWidgoraText::widgoraString;

namespace {

constexpr std::int32_t kPrimaryFlag = CFieldDefStyle::flagOf(CFieldDefStyle::mMailOption);

/// Sets or clears the primary mark of `copy`, kept as a change of its style.
void markPrimary(CCmnFieldDef &copy, bool on)
{
    auto *held = dynamic_cast<CFieldDefStyleProp *>(copy.Props().Find(xpFieldDefStyle));
    if (!held)
        return;
    held->m_flags = on ? (held->m_flags | kPrimaryFlag) : (held->m_flags & ~kPrimaryFlag);
    held->m_members |= CFieldDefStyle::mMailOption;
    copy.SetChangedFlag();
}

} // namespace

CPrimaryEmail::CPrimaryEmail(QWidget *grid)
    : CZTDialog(kTemplateId, grid)
{
    if (auto *source = dynamic_cast<IFieldDefListSource *>(grid))
        m_fields = source->getFieldDefList();
    setWindowTitle(widgoraString(text::kPrimaryMailCaption));
    setObjectName(QStringLiteral("PrimaryEmail"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(widgoraString(text::kPrimaryMailLabel), this);
    layout->addWidget(label);
    m_list = new CZTComboBox(this);
    m_list->setObjectName(QStringLiteral("combo%1").arg(kListId));
    m_list->setMinimumWidth(240);
    label->setBuddy(m_list);
    layout->addWidget(m_list);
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

CPrimaryEmail::~CPrimaryEmail() = default;

void CPrimaryEmail::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_list->clear();
    m_pOldPrimary = nullptr;
    int chosen = 0;
    if (m_fields) {
        for (const auto &copy : m_fields->Items()) {
            bool primary = false;
            if (copy->GetState() == CCmnFieldDef::EState::Deleted || !copy->isEmail(&primary))
                continue;
            m_list->addItem(copy->GetName(), QVariant::fromValue<qlonglong>(copy->getID()));
            if (primary) {
                m_pOldPrimary = copy.get();
                chosen = m_list->count() - 1;
            }
        }
    }
    if (m_list->count() > 0)
        m_list->setCurrentIndex(chosen);
}

void CPrimaryEmail::accept()
{
    const int at = m_list->currentIndex();
    CCmnFieldDef *chosen =
        m_fields && at >= 0 ? m_fields->getFieldDefByID(long(m_list->itemData(at).toLongLong()))
                            : nullptr;
    if (!chosen || chosen == m_pOldPrimary) {
        // Nothing chosen, or the primary address stays: the copies are left as they were.
        CZTDialog::reject();
        return;
    }
    markPrimary(*chosen, true);
    if (m_pOldPrimary)
        markPrimary(*m_pOldPrimary, false);
    CZTDialog::accept();
}

} // namespace kvx
