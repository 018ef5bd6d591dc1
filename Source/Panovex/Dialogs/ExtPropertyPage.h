#pragma once
// CExtPropertyPage: a page of an option sheet (CExtPropertySheet). The sheet makes a page's
// window the first time its tab is selected: it becomes a child of the sheet and builds its
// controls in OnInitDialog; it keeps them, hidden or shown, until the sheet closes, when
// they go (the next showing builds them again). The page object belongs to the caller.
//
// The sheet tells its page what happens through the virtual operations below; their
// answers are the property-sheet notification results: 0 lets the sheet go on.
//
// A page's template gives its size in dialog units and its caption; a page without one
// counts for nothing in the sheet's size and takes its tab text from its title or number.

#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <vector>

namespace kvx {

class CExtPropertySheet;

class CExtPropertyPage : public QWidget
{
public:
    /// An apply answer that keeps the sheet open on its page.
    static constexpr int kInvalidNoChangePage = 2;

    /// `title` is the tab's text; empty takes the template's caption.
    explicit CExtPropertyPage(unsigned int templateId = 0, const QString &title = {});
    ~CExtPropertyPage() override;

    unsigned int GetDialogTemplateID() const { return m_templateId; }
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }

    /// The page's template: its size in dialog units and caption.
    void SetTemplate(QSize dialogUnits, const QString &caption = {});
    bool HasTemplate() const { return m_hasTemplate; }
    QSize TemplateSize() const { return m_templateSize; }
    const QString &TemplateCaption() const { return m_templateCaption; }

    /// Whether the page's window exists (it was selected since the sheet opened).
    bool IsCreated() const { return m_created; }

    // What the sheet tells the page.
    /// The page has become the active one.
    virtual int OnSetActive() { return 0; }
    /// The page is to be left (another tab, OK); non-zero keeps it.
    virtual int OnKillActive() { return 0; }
    /// OK: the page takes its values; kInvalidNoChangePage keeps the sheet open.
    virtual int OnApply() { return 0; }
    /// Cancel: the page drops its changes.
    virtual void OnReset() {}
    /// Cancel asked; non-zero keeps the sheet open.
    virtual int OnQueryCancel() { return 0; }
    /// The control that gets the focus when the page is chosen; false lets the sheet take
    /// the page's first visible tab stop.
    virtual bool GetInitialFocusHwnd(QWidget *&control);

    /// Where a derived page adds its anchors; empty here.
    virtual void DoAnchors() {}
    /// For derived sheets with panels: whether this page hides them.
    virtual bool IsHideLeftPanel() { return true; }
    virtual bool IsHideBottomPanel() { return false; }

    /// Raises the page and, given a control, focuses it (the sheet's call once it has shown).
    void OnUmSetInitialFocus(QWidget *control);

protected:
    /// Builds the page's controls; a derived page calls its base first.
    virtual void OnInitDialog();
    void AddNotSubclassId(unsigned int id);

private:
    friend class CExtPropertySheet;
    /// The window made within `sheet` (OnInitDialog runs once until DestroyWindow).
    void CreateWindow(QWidget *sheet);
    /// The window's controls go and the page leaves the sheet.
    void DestroyWindow();

    unsigned int m_templateId;
    QString m_title;
    bool m_hasTemplate = false;
    QSize m_templateSize;
    QString m_templateCaption;
    bool m_created = false;
    std::vector<unsigned int> m_notSubclassed;
};

} // namespace kvx
