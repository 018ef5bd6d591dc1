#include "Panovex/DialogParts/SilentEdit.h"

#include "Panovex/DialogParts/EditBrushMaker.h"

namespace kvx::nmZTUI::Edit {

CSilentEdit::CSilentEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_brushMaker(std::make_unique<CEditBrushMaker>())
{
    setFrame(false);
}

CSilentEdit::~CSilentEdit() = default;

QColor CSilentEdit::OnQueryBackColor() const
{
    const QWidget *source = parentWidget() ? parentWidget() : this;
    return source->palette().color(QPalette::Active, QPalette::Window);
}

QColor CSilentEdit::OnQueryTextColor() const
{
    const QWidget *source = parentWidget() ? parentWidget() : this;
    return source->palette().color(QPalette::Active, QPalette::WindowText);
}

void CSilentEdit::CtlColor()
{
    if (!m_brushMaker)
        return;
    m_brushMaker->ReinitBrush(this);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, OnQueryTextColor());
    colours.setColor(QPalette::Window, OnQueryBackColor());
    if (m_brushMaker->GetHBRUSH().style() != Qt::NoBrush)
        colours.setBrush(QPalette::Base, m_brushMaker->GetHBRUSH());
    setPalette(colours);
}

void CSilentEdit::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    CtlColor();
}

void CSilentEdit::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    if (isVisible())
        CtlColor();
}

void CSilentEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    if (isVisible())
        CtlColor();
}

} // namespace kvx::nmZTUI::Edit
