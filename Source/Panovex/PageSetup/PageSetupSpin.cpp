#include "Panovex/PageSetup/PageSetupSpin.h"

#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

CPageSetupSpin::CPageSetupSpin(QWidget *parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_up);
    column->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] {
        if (m_onDelta)
            m_onDelta(-1);
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        if (m_onDelta)
            m_onDelta(1);
    });
}

CPageSetupSpin::~CPageSetupSpin() = default;

} // namespace kvx
