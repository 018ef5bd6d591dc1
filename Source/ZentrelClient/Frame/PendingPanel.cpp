#include "ZentrelClient/Frame/PendingPanel.h"

#include "ZentrelClient/Texts/PanelTexts.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

CPendingPanel::CPendingPanel(IPaletteManager *manager, unsigned id, QString caption)
    : CZTPalette(manager)
    , m_id(id)
    , m_caption(std::move(caption))
{}

CPendingPanel::~CPendingPanel()
{
    DetachFromManager();
}

bool CPendingPanel::doCreate(QWidget *parent)
{
    setParent(parent);
    setObjectName(QStringLiteral("PendingPanel%1").arg(m_id));
    auto *layout = new QVBoxLayout(this);
    m_message = new QLabel(panelString(nmPanelText::kNotAvailableYet), this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    layout->addWidget(m_message);
    show();
    return true;
}

QString CPendingPanel::Message() const
{
    return m_message ? m_message->text() : QString();
}

} // namespace kvx
