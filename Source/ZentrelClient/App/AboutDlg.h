#pragma once
// CAboutDlg: the about box: the product's name (bold, half again the dialog's font), its
// version and legal notice in read-only fields whose menu offers only Copy and Select All,
// the web link (the application-data file's "VisitLink", its text "VisitLinkText" or the
// address itself), and the licence agreement, acknowledgment and support pages, all opened
// through the link opener (CAppLinks). The system information program is not there yet: its
// button stays disabled.

#include "Panovex/DialogParts/SilentEdit.h"
#include "Panovex/Dialogs/ZTDialog.h"

#include <QtGui/QFont>

#include <memory>

class QLabel;
class QMenu;
class QPushButton;

namespace kvx {

/// A read-only field of the about box: its menu has Copy and Select All; Undo, Cut, Paste and
/// Delete are there and always disabled.
class CAboutTextField final : public nmZTUI::Edit::CSilentEdit
{
public:
    explicit CAboutTextField(const QString &text, QWidget *parent = nullptr);
    /// The field's menu (the caller's).
    std::unique_ptr<QMenu> MakeMenu();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

class CAboutDlg final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 100;
    static constexpr int kHelpId = 174;
    /// The product's site when the application-data file names none.
    static constexpr const char *kProductSite = "https://www.veltrane.com/zentrel";
    /// The text style of a label's font: which attributes it sets (1 face, 2 size, 4 weight,
    /// 8 italic, 16 underline) and their values; the size in percent of the base font's.
    struct STextStyle
    {
        unsigned flags = 0;
        int size = 100;
        int weight = 400;
        bool italic = false;
        bool underline = false;
        QString face;
    };

    explicit CAboutDlg(QWidget *parent = nullptr);
    ~CAboutDlg() override;

    int GetHelpID() const override { return kHelpId; }
    /// `base` with the attributes `style` names; a size flag scales the height (truncated).
    static QFont DerivedFont(const QFont &base, const STextStyle &style);

    QLabel *ProductLabel() const { return m_pProduct; }
    CAboutTextField *VersionField() const { return m_pVersion; }
    CAboutTextField *NoticeField() const { return m_pNotice; }
    /// The link's button: its text shown, its address in its tool tip.
    QPushButton *LinkButton() const { return m_pLink; }
    QString LinkAddress() const { return m_link; }
    QPushButton *LicenseButton() const { return m_pLicense; }
    QPushButton *AcknowledgmentsButton() const { return m_pAcknowledgments; }
    QPushButton *SupportButton() const { return m_pSupport; }
    QPushButton *SystemInfoButton() const { return m_pSystemInfo; }

private:
    static void OpenLanguagePage(const QString &page);

    QLabel *m_pProduct = nullptr;
    CAboutTextField *m_pVersion = nullptr;
    CAboutTextField *m_pNotice = nullptr;
    QPushButton *m_pLink = nullptr;
    QPushButton *m_pLicense = nullptr;
    QPushButton *m_pAcknowledgments = nullptr;
    QPushButton *m_pSupport = nullptr;
    QPushButton *m_pSystemInfo = nullptr;
    QString m_link;
};

} // namespace kvx
