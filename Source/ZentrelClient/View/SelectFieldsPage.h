#pragma once
// nmZTUI::CSelectFieldsPage: "Select Fields", a page on which the user chooses an ordered part
// of the project's fields: "Available Fields:" at the left, "Fields to Compare:" at the right,
// buttons that move the selected fields across (Add, Remove; a double click does the same),
// all of them (Add All, Remove All), and up or down the chosen list (a selected block keeps its
// shape: an item at the top, or right below another selected one, stays). Picture fields are
// never listed; a chosen field is listed only among the chosen, in the provider's order; a
// chosen id whose field is gone is dropped. OK gives the chosen list to the provider; Cancel
// leaves it untouched. With no field to offer both lists are empty and OK is disabled. The
// field page of the change-tracking reports derives from it.

#include "Panovex/Dialogs/ExtPropertyPage.h"

#include <cstdint>
#include <vector>

class QListWidget;
class QPushButton;

namespace kvx {

class XChFieldDef;
class XProject;

namespace nmZTUI {

class ISelectFieldsProvider
{
public:
    /// The current choice, in order.
    virtual void GetSelectedFieldIds(std::vector<std::int32_t> &ids) = 0;
    /// Takes the new choice.
    virtual void SetSelectedFieldIds(const std::vector<std::int32_t> &ids) = 0;
    /// Whether the field may be chosen (the page itself does not ask).
    virtual bool IsFieldAllowed(XChFieldDef *field) = 0;
    /// The project whose fields are offered.
    virtual XProject *GetProject() = 0;

protected:
    ~ISelectFieldsProvider() = default;
};

class CSelectFieldsPage : public CExtPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 43310;
    static constexpr int kIdAvailableLabel = 1337;
    static constexpr int kIdAvailable = 1251;
    static constexpr int kIdAdd = 1013;
    static constexpr int kIdRemove = 1254;
    static constexpr int kIdAddAll = 1253;
    static constexpr int kIdRemoveAll = 1255;
    static constexpr int kIdChosenLabel = 1338;
    static constexpr int kIdChosen = 1252;
    static constexpr int kIdMoveUp = 1256;
    static constexpr int kIdMoveDown = 1257;

    /// Over `provider` (kept, not owned).
    explicit CSelectFieldsPage(ISelectFieldsProvider *provider);
    ~CSelectFieldsPage() override;

    /// OK: the chosen list goes to the provider.
    int OnApply() override;

    /// The lists as they were made (both empty) and filled again from the provider.
    void Fill();
    void Add();
    void Remove();
    void AddAll();
    void RemoveAll();
    void MoveUp();
    void MoveDown();

    QListWidget *Available() const { return m_available; }
    QListWidget *Chosen() const { return m_chosen; }
    /// The ids of the chosen list, top to bottom.
    std::vector<std::int32_t> ChosenIds() const;

protected:
    void OnInitDialog() override;

private:
    /// The selected items of `from` appended to `to`, then taken out of `from`.
    void Move(QListWidget *from, QListWidget *to);
    void RefreshButtons();

    ISelectFieldsProvider *m_pProvider;
    QListWidget *m_available = nullptr;
    QListWidget *m_chosen = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_addAll = nullptr;
    QPushButton *m_removeAll = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
};

} // namespace nmZTUI
} // namespace kvx
