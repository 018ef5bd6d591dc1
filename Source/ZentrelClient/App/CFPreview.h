#pragma once
// CCFPreview: the sample of the conditional formatting dialog. It shows the selected
// condition item's format on a sample box: the box's fill, border and shape as the format
// sets them (the box's usual white fill and black border where it sets none), or "Format not
// set" when the format sets nothing. Without an item it shows only its background.

#include <QtWidgets/QFrame>

namespace kvx {

class CCFListItem;

class CCFPreview final : public QFrame
{
public:
    explicit CCFPreview(QWidget *parent = nullptr);

    void SetItem(CCFListItem *item);
    CCFListItem *Item() const { return m_item; }
    /// The fill and border colours the sample box shows (as 0x00BBGGRR); false when no box
    /// is drawn (no item, or a format that sets nothing).
    bool SampleColours(std::uint32_t &fill, std::uint32_t &border) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CCFListItem *m_item = nullptr;
};

} // namespace kvx
