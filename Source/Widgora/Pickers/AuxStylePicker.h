#pragma once
// CAuxStylePicker: the picker of how a connecting line finds its way (0 around the other
// boxes, 1 underneath them, 2 keeping its manual adjustments). The whole face is the path's
// picture, as high as the face less 2 pixels, with the path's description after it; a value
// outside the three shows neither. A click opens the list of the three; a path chosen is
// stored and committed, Escape cancels.

#include "Corvalin/Styles/AuxLineStyle.h"
#include "Widgora/Pickers/ZTBasePicker.h"

namespace kvx::nmZTUI::Popup {

class CValueListPopup;

/// The sink of a gallery over values of type T.
template <class T> class ISink
{
public:
    virtual ~ISink() = default;
    virtual void SetStyle(T value) = 0;
    virtual T GetStyle() const = 0;
};

} // namespace kvx::nmZTUI::Popup

namespace kvx {

class CAuxStylePicker : public nmZTUI::Popup::CZTBasePicker, public nmZTUI::Popup::ISink<nmAux::EPath>
{
    Q_OBJECT

public:
    explicit CAuxStylePicker(QWidget *parent = nullptr);
    ~CAuxStylePicker() override;

    /// No icon and no base text: the face is drawn whole by drawBkgnd.
    unsigned GetStringID() const override { return unsigned(-1); }
    unsigned GetIconID() const override { return unsigned(-1); }

    nmAux::EPath getPathStyle() const { return m_path; }
    void setPathStyle(nmAux::EPath path) { m_path = path; }
    static nmZTUI::Popup::ISink<nmAux::EPath> *getAuxPathReceiver(CAuxStylePicker *picker) { return picker; }
    nmZTUI::Popup::CValueListPopup *OpenPopup() const;
    /// The rectangle of the path's picture in face `face` (empty for a face without height).
    static QRect PictureRect(const QRect &face);

    void SetStyle(nmAux::EPath path) override;
    nmAux::EPath GetStyle() const override { return m_path; }

protected:
    void doPopup(const QRect &windowRect) override;
    void drawBkgnd(QPainter &painter, const QRect &rect) override;

private:
    nmAux::EPath m_path = nmAux::pathAroundBoxes;
};

void DDX_AuxStyle(bool save, CAuxStylePicker &picker, nmAux::EPath &value);

} // namespace kvx
