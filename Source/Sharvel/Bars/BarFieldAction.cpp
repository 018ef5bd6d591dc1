#include "Sharvel/Bars/BarFieldAction.h"

#include "Panovex/ValueEntry/HolderButton.h"
#include "Sharvel/Bars/BarFieldValidator.h"
#include "Sharvel/Bars/ZTCustomizeSite.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

namespace kvx::nmZTUI::ToolBar {

namespace {

/// The editor: the list is filled by the site each time it opens.
class CBarFieldCombo final : public QComboBox
{
public:
    CBarFieldCombo(CBarFieldAction *action, QWidget *parent)
        : QComboBox(parent)
        , m_pAction(action)
        , m_pList(new QListWidget(this))
    {
        const Commands::CCommandField &field = action->Field();
        setEditable(field.m_bEditable);
        // A text typed and confirmed with Return goes to the field's holder as typed; the
        // list is the holder's own, so the combo box never adds the text to it (an added
        // entry carries no value, and choosing it put the old text back over the typed one).
        setInsertPolicy(QComboBox::NoInsert);
        setModel(m_pList->model());
        setView(m_pList);
        if (field.m_nTextFieldWidth > 0)
            setFixedWidth(field.m_nTextFieldWidth);
        if (field.m_nDropDownWidth > 0)
            view()->setMinimumWidth(field.m_nDropDownWidth);
        // Each change the user types is put to the frame; a text it refuses does not stand.
        if (QLineEdit *edit = lineEdit())
            edit->setValidator(new CBarFieldValidator(action, edit));
        if (QLineEdit *edit = lineEdit())
            connect(edit, &QLineEdit::editingFinished, this, [this] {
                // Return reaches the field twice (its text field, then the combo box), and
                // a focus change ends an edit too: only a text the user changed is set, so
                // the second pass does not set the shown value again over the typed one.
                if (CZTCustomizeSite *site = m_pAction->Site(); site && currentText() != m_shown)
                    site->OnTextFieldInplaceTextSet(m_pAction->CommandId(), currentText());
                ShowText();
            });
        connect(this, &QComboBox::activated, this, [this](int) {
            // An entry chosen in the list goes to the holder as its choice; a holder that
            // takes no choices (the size field) gets the entry's text as if it were typed,
            // as a combo box puts a chosen entry into its text field.
            if (CZTCustomizeSite *site = m_pAction->Site()) {
                const QListWidgetItem *chosen = m_pList->currentItem();
                if (!site->OnPopupListBoxSelEndOK(m_pAction->CommandId(), *m_pList) && chosen)
                    site->OnTextFieldInplaceTextSet(m_pAction->CommandId(), chosen->text());
            }
            ShowText();
        });
        ShowText();
    }

    void showPopup() override
    {
        blockSignals(true);
        m_pList->clear();
        if (CZTCustomizeSite *site = m_pAction->Site())
            site->OnPopupListBoxInitContent(m_pAction->CommandId(), *m_pList);
        blockSignals(false);
        CHolderButton button;
        button.barFont = font();
        button.textField = true;
        button.dropDownWidth = m_pAction->Field().m_nDropDownWidth;
        QSize size;
        if (CZTCustomizeSite *site = m_pAction->Site();
            site && site->OnPopupListBoxMeasureTrackSize(button, m_pAction->CommandId(), size))
            view()->setMinimumWidth(size.width());
        QComboBox::showPopup();
    }

    void ShowText()
    {
        const bool enabled = !m_pAction->Command() || m_pAction->Command()->isEnabled();
        setEnabled(enabled);
        QString text = isEditable() ? currentText() : placeholderText();
        if (CZTCustomizeSite *site = m_pAction->Site())
            site->OnTextFieldInplaceTextGet(enabled, m_pAction->CommandId(), text);
        else if (!enabled)
            text.clear();
        if (isEditable()) {
            m_shown = text;
            setEditText(text);
        } else {
            // A chosen-only field shows the holder's text, not the entry last chosen.
            const QSignalBlocker quiet(this);
            setCurrentIndex(-1);
            setPlaceholderText(text);
        }
    }

private:
    CBarFieldAction *m_pAction;
    QListWidget *m_pList;
    /// The text the field was last given to show.
    QString m_shown;
};

} // namespace

CBarFieldAction::CBarFieldAction(unsigned commandId, const Commands::CCommandField &field,
                                 CZTCustomizeSite *site, QAction *command, QObject *parent)
    : QWidgetAction(parent)
    , m_nCommandId(commandId)
    , m_field(field)
    , m_pSite(site)
    , m_pCommand(command)
{
    setProperty(Commands::CCommandManager::kCommandIdProperty, commandId);
    if (m_pCommand) {
        setText(m_pCommand->text());
        connect(m_pCommand, &QAction::changed, this, [this] { RefreshText(); });
    }
    if (m_pSite)
        m_pSite->AddField(this);
}

CBarFieldAction::~CBarFieldAction()
{
    if (m_pSite)
        m_pSite->RemoveField(this);
}

void CBarFieldAction::RefreshText()
{
    for (QWidget *widget : createdWidgets())
        if (auto *combo = dynamic_cast<CBarFieldCombo *>(widget))
            combo->ShowText();
}

QWidget *CBarFieldAction::createWidget(QWidget *parent)
{
    return new CBarFieldCombo(this, parent);
}

} // namespace kvx::nmZTUI::ToolBar
