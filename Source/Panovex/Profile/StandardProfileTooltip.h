#pragma once
// CStandardProfileTooltip: the profile balloon of a standard profile: a read-only profile
// grid of the box's fields inside the balloon, its columns fitted to their cells within the
// room (FitToContent), sized to its rows, the balloon centred vertically on its anchor. A
// profile without items shows no balloon.

#include "Panovex/ChartView/ProfileTooltip.h"

#include <QtCore/QPointer>

namespace kvx {

class CProfileCtl;

class CStandardProfileTooltip : public CProfileTooltip
{
public:
    /// The widest grid, when the screen leaves no narrower room.
    static constexpr int kMaxWidth = 420;
    /// The narrowest balloon content, and the frame around the grid.
    static constexpr int kMinWidth = 60;
    static constexpr int kFrame = 2;

    CStandardProfileTooltip();
    ~CStandardProfileTooltip() override;
    CStandardProfileTooltip(const CStandardProfileTooltip &) = delete;
    CStandardProfileTooltip &operator=(const CStandardProfileTooltip &) = delete;

    /// The grid inside the balloon; none before the first InitTooltip.
    CProfileCtl *Content() const;

    bool InitTooltip(QWidget *owner) override;
    bool canDisplayToolTip() override;
    void SetProfile(XChProfile *profile) override;
    void GetContentSize(QSize &size, const QSize *limit) override;
    void PlaceContent(const QRect &rect) override;
    void GetOffset(QSize &offset, const QRect &rect) override;
    void OnHide() override;
    void OnDocumentClosed(XProject *project) override;

    /// The vertical offset that centres a balloon of `height` on its anchor, for a border of
    /// `border` and a top shadow margin of `shadowTop` pixels.
    static int CentringOffset(int height, int border, int shadowTop);

private:
    QPointer<CProfileCtl> m_content;
};

} // namespace kvx
