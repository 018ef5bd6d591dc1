#pragma once
// CXLineArrowPicker: the picker of a line's arrowheads (0 none, 1 begin, 2 end, 3 both, 4
// begin point, 5 end point, 6 both points). The face shows the row of the arrow table; a click
// opens the list of the rows (with the reduced flag, the first four only); a row chosen is
// stored and committed. The exchange with a line style (DDX_LineArrow) reads and writes the
// kinds of the two arrowheads: saving writes nothing into a style that holds neither
// arrowhead, or for a value outside the table; loading maps the pair of kinds back (a pair
// the table lacks shows "None").

#include "Widgora/Pickers/ZTBasePicker.h"

#include <cstdint>

namespace kvx {
class CLineStyle;
}

namespace kvx::nmZTUI::Popup {

class CValueListPopup;

class IArrowSink
{
public:
    virtual ~IArrowSink() = default;
    virtual void SetArrowStyle(std::int32_t arrows) = 0;
    virtual std::int32_t GetArrowStyle() const = 0;
};

} // namespace kvx::nmZTUI::Popup

namespace kvx {

class CXLineArrowPicker : public nmZTUI::Popup::CZTBasePicker, public nmZTUI::Popup::IArrowSink
{
    Q_OBJECT

public:
    explicit CXLineArrowPicker(bool reduced = false, QWidget *parent = nullptr);
    ~CXLineArrowPicker() override;

    unsigned GetStringID() const override;
    unsigned GetIconID() const override;

    std::int32_t getLineArrow() const { return m_arrows; }
    void setLineArrow(std::int32_t arrows) { m_arrows = arrows; }
    static nmZTUI::Popup::IArrowSink *getLineArrowReceiver(CXLineArrowPicker *picker) { return picker; }
    nmZTUI::Popup::CValueListPopup *OpenPopup() const;

    void SetArrowStyle(std::int32_t arrows) override;
    std::int32_t GetArrowStyle() const override { return m_arrows; }

protected:
    void doPopup(const QRect &windowRect) override;
    void drawBkgnd(QPainter &painter, const QRect &rect) override;

private:
    bool m_reduced = false;
    std::int32_t m_arrows = 0;
};

/// Moves the arrowheads of `style` and a picker's value (see above).
void DDX_LineArrow(bool save, CXLineArrowPicker &picker, CLineStyle &style);

} // namespace kvx
