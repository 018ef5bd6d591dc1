#pragma once
// CPrintLinksDlg: "Select printable documents", the list of a chart's linked documents, each
// ticked at first, with "Select &All" and "Select &None"; OK keeps the ticked ones.

#include "Panovex/Dialogs/ZTDialog.h"

#include <QtCore/QStringList>

class QListWidget;
class QPushButton;

namespace kvx::nmPrintLinks {

class CPrintLinksDlg : public CZTDialog
{
public:
    static constexpr unsigned int kTemplate = 11198;
    static constexpr int kSelectAll = 12654;
    static constexpr int kSelectNone = 12655;

    explicit CPrintLinksDlg(const QStringList &links, QWidget *parent = nullptr);
    ~CPrintLinksDlg() override;

    int GetHelpID() const override { return 154; }
    void OnSelectAll() { setAllChecked(true); }
    void OnSelectNone() { setAllChecked(false); }
    /// The ticked links, in the list's order.
    QStringList Chosen() const;

    QListWidget *List() const { return m_list; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *SelectAllButton() const { return m_all; }
    QPushButton *SelectNoneButton() const { return m_none; }

private:
    void setAllChecked(bool on);

    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_all = nullptr;
    QPushButton *m_none = nullptr;
};

} // namespace kvx::nmPrintLinks
