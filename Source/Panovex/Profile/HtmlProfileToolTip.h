#pragma once
// The profile balloon of an HTML profile: CHtmlToolTipCtrl, an HTML profile page adapted to a
// balloon (its values those of the balloon's box, no scroll bars, its template read only when
// the profile names another one), and CHtmlProfileToolTip, the balloon that makes it on first
// need, sizes itself to the page and centres itself vertically on its anchor. A page of frames
// has no counterpart here: the page is one document.

#include "Panovex/ChartView/ProfileTooltip.h"
#include "Panovex/Profile/HtmlProfileCtl.h"

#include <QtCore/QPointer>

namespace kvx {

class CHtmlProfileToolTip;

class CHtmlToolTipCtrl : public CHtmlProfileCtl
{
public:
    CHtmlToolTipCtrl(CHtmlProfileToolTip *owner, XProject *project, QWidget *parent);

    /// Shows `profile` for the balloon's box: a template not read yet is read (true); the
    /// template read already only writes the page again (false), as does an empty one.
    virtual bool ShowProfile(XChProfile *profile);
    /// The page of `profile` for the balloon's box, from the bits read.
    void RenderTooltip(XChProfile *profile);

protected:
    void OnNavigateComplete(const QString &text) override;
    XChPosition *ValuePosition() const override;

private:
    CHtmlProfileToolTip *m_owner;
    XChProfile *m_lastProfile = nullptr;
};

class CHtmlProfileToolTip : public CProfileTooltip
{
public:
    /// The widest page, when the screen leaves no narrower room.
    static constexpr int kMaxWidth = 420;

    CHtmlProfileToolTip();
    ~CHtmlProfileToolTip() override;
    CHtmlProfileToolTip(const CHtmlProfileToolTip &) = delete;
    CHtmlProfileToolTip &operator=(const CHtmlProfileToolTip &) = delete;

    CHtmlToolTipCtrl *Content() const { return m_content; }

    bool InitTooltip(QWidget *owner) override;
    void OnHide() override;
    void GetOffset(QSize &offset, const QRect &rect) override;
    void SetProfile(XChProfile *profile) override;
    void PlaceContent(const QRect &rect) override;
    void GetContentSize(QSize &size, const QSize *limit) override;
    /// Makes the page inside `parent` on first need; false without a parent or when it cannot
    /// be made (no project: nothing made, and true).
    virtual bool CreateHtmlControl(QWidget *parent);

private:
    QPointer<CHtmlToolTipCtrl> m_content;
};

} // namespace kvx
