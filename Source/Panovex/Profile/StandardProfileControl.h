#pragma once
// CStandardProfileControl: the profile grid as one cell of a composite profile or one page of
// its tab row: the composite's border drawn around it in the composite's box look and, when
// the composite shows its members' names, a title band with the member's name in the
// composite's text look on the band filled with the box look's fill colour. The grid sits
// inside, 5 pixels in from the border and the band. It runs no copy, spreadsheet or print
// command of its own (the panel's whole profile does).

#include "Panovex/Profile/ICellControl.h"
#include "Panovex/Profile/ProfileCtl.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>

namespace kvx {

class CStandardProfileControl final : public CProfileCtl, public ICellControl
{
public:
    /// The grid's inset inside the border and below the title band.
    static constexpr int kGridInset = 5;
    /// A colour of the model's looks (blue, green, red from the high byte down) for painting.
    static QColor ColourOf(std::uint32_t bgr);

    explicit CStandardProfileControl(QWidget *parent = nullptr);
    ~CStandardProfileControl() override;

    /// As the grid; the title becomes the profile's name (empty without a profile).
    void SetProfile(XChProfile *profile) override;
    /// False for copy, spreadsheet, print and print preview; the grid's answer otherwise.
    bool CanDoCommand(int command) const override;

    // ---- ICellControl ----
    void DrawCell(QPainter &painter, const QRect &cell) override;
    /// Both borders, the grid's rows, the title band measured for the wanted width, and 11.
    int GetCellHeight() const override;
    /// Both borders and the grid's columns.
    int GetCellWidth() const override;
    IProfileControl *GetProfileControl() override { return this; }
    /// Also the title band's look (its fill colour paints the band).
    void SetBorderStyle(const CBoxStyle *style) override;
    const CBoxStyle *GetBorderStyle() const override { return m_border; }
    void SetTitleTextStyle(const CTextStyle *style) override { m_titleStyle = style; }
    const CTextStyle *GetTitleTextStyle() const override { return m_titleStyle; }

    const QString &Title() const { return m_title; }
    /// The title band's height for a cell `width` pixels wide: 0 without a title look or a
    /// title.
    int TitleHeight(int width) const;
    /// Where DrawCell puts the grid in `cell`: inside the border, below the title band.
    QRect GridRect(const QRect &cell) const;
    /// The band the last DrawCell filled (empty when it drew none).
    const QRect &TitleBand() const { return m_band; }

private:
    int borderWidth() const;

    const CBoxStyle *m_border = nullptr;
    const CTextStyle *m_titleStyle = nullptr;
    QString m_title;
    QRect m_band;
};

} // namespace kvx
