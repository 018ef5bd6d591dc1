#pragma once
// CPreviewPad: a frame that shows a preview drawn by its callback (IXPreviewCB, not owned),
// in a square of the pad (the default) or in the whole pad, inside a sunken border (the
// default). The square is as high as the pad and centred when the pad is wider than high, as
// wide as the pad and at its top when it is higher than wide. It fills no background of its
// own: without a callback it shows only its border.

#include <QtWidgets/QFrame>

namespace kvx {

class IXPreviewCB;

class CPreviewPad : public QFrame
{
public:
    explicit CPreviewPad(QWidget *parent = nullptr);
    ~CPreviewPad() override;

    void setPreviewCallBack(IXPreviewCB *callBack);
    IXPreviewCB *getPreviewCallback() const { return m_pCallBack; }
    void setSquare(bool square);
    bool needSquare() const { return m_bSquare; }
    void setBorder(bool border);
    bool needBorder() const { return m_bBorder; }

protected:
    /// The square of the pad's client rectangle (see above).
    QRect getSquareRect() const;
    void paintEvent(QPaintEvent *event) override;

private:
    IXPreviewCB *m_pCallBack = nullptr;
    bool m_bSquare = true;
    bool m_bBorder = true;
};

} // namespace kvx
