#pragma once
// CProfileDlg: "Profile Settings", the modal dialog over one profile's edit copy (XProfile):
// its name, its kind (standard, HTML or composite, three radio buttons) and the page of that
// kind, which it hosts in place. A kind chosen is stored in the copy at once; OK stores the
// name and commits the page shown. It checks nothing itself: its caller validates the name
// after OK and may show it again. Each page enables OK through EnableOk, which only the page
// of the copy's kind may do.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Smorvale/Model/XPtr.h"
#include "Widgora/EditCopies/XProfile.h"

#include <map>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvx {

class IProfileMethodHelper;
class CStandartProfDlg;
class CHtmlProfDlg;
class CCompositeProfDlg;
class XProject;

class CProfileDlg final : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 5451;
    static constexpr int kHelpId = 115;
    static constexpr const char *kPlacement = "ProfileDlg";
    static constexpr int kNameId = 5219;
    static constexpr int kStandardId = 4781;
    static constexpr int kHtmlId = 4782;
    static constexpr int kCompositeId = 4708;
    static constexpr int kStandardHostId = 4857;
    static constexpr int kHtmlHostId = 4858;
    static constexpr int kCompositeHostId = 4859;

    /// Without `copy` or `project` the dialog has no pages.
    CProfileDlg(XProfile *copy, XProject *project, QWidget *parent = nullptr);
    ~CProfileDlg() override;

    int GetHelpID() const override { return kHelpId; }
    XProfile *Copy() const { return m_copy.Get(); }

    /// Shows the page of `kind` (1 HTML, 2 standard, 3 composite); unless it is the copy's kind
    /// already and not `force`, stores the kind in the copy, marks it modified and refreshes the
    /// page.
    void SwitchKind(int kind, bool force);
    /// What a page calls: OK enabled or not, only when `kind` is the copy's kind.
    void EnableOk(bool enable, int kind);

    QLineEdit *NameEdit() const { return m_name; }
    QRadioButton *KindButton(int kind) const;
    QPushButton *OkButton() const { return m_ok; }
    /// The host of `kind`'s page; the standard page's for an unknown kind.
    QWidget *Host(int kind) const;
    CStandartProfDlg *StandardPage() const { return m_standard.get(); }
    CHtmlProfDlg *HtmlPage() const { return m_htmlPage.get(); }
    CCompositeProfDlg *CompositePage() const { return m_compositePage.get(); }

protected:
    void OnInitDialog() override;

private:
    void onOk();
    IProfileMethodHelper *pageOf(int kind) const;

    XPtr<XProfile> m_copy;
    XPtr<XProject> m_project;
    QLineEdit *m_name = nullptr;
    std::map<int, QRadioButton *> m_kinds;
    std::map<int, QWidget *> m_hosts;
    QPushButton *m_ok = nullptr;
    std::unique_ptr<CStandartProfDlg> m_standard;
    std::unique_ptr<CHtmlProfDlg> m_htmlPage;
    std::unique_ptr<CCompositeProfDlg> m_compositePage;
    bool m_initialised = false;
};

} // namespace kvx
