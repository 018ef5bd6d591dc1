#pragma once
// CPanelLink: the link a panel shows in its empty state: a link button in blue (normal, hover
// and visited alike), underlined, without a focus rectangle, that can take the size of its
// text and stand in the middle of a rectangle. It opens through the link opener.

#include "Panovex/Links/ZTHyperLink.h"

namespace kvx {

class CPanelLink : public CZTHyperLink
{
    Q_OBJECT

public:
    explicit CPanelLink(QWidget *parent = nullptr);
    ~CPanelLink() override;

    /// The panel link's look: blue, underlined, no focus rectangle, the hand cursor.
    void Init();
    /// The text on one line in the font the button draws with, at the origin.
    QRect GetTextRect() const;
    /// Takes the size of the text and stands in the middle of `target` (parent coordinates).
    void MoveToCenter(const QRect &target);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kvx
