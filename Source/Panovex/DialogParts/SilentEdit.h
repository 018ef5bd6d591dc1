#pragma once
// CSilentEdit: a single-line edit that blends with the themed window around it: its text and
// background colours come from its parent's palette, and its background is the brush of an
// edit brush maker, which continues the parent's background behind the edit. The brush is
// made again whenever the edit shows, moves or resizes.

#include <QtGui/QColor>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace kvx::nmZTUI::Edit {

class CEditBrushMaker;

class CSilentEdit : public QLineEdit
{
public:
    explicit CSilentEdit(QWidget *parent = nullptr);
    ~CSilentEdit() override;

    /// The background colour: the parent's window colour (the edit's own without a parent).
    virtual QColor OnQueryBackColor() const;
    /// The text colour of an enabled, unfocused window object.
    virtual QColor OnQueryTextColor() const;
    /// Makes the background brush again and gives it and the colours to the edit.
    void CtlColor();
    const CEditBrushMaker *BrushMaker() const { return m_brushMaker.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<CEditBrushMaker> m_brushMaker;
};

} // namespace kvx::nmZTUI::Edit
