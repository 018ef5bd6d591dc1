#include "Panovex/DialogParts/ToolStatic.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>

namespace kvx::nmQYUI::TButton {

namespace {

/// The caption's room above the list when it drops down.
constexpr int kToolStaticDropRoom = 100;
/// The face's left inset.
constexpr int kToolStaticInset = 3;

} // namespace

CToolStatic::CToolStatic(IToolCombat *provider, QWidget *parent)
    : QPushButton(parent)
    , m_provider(provider)
{
    setFlat(true);
}

CToolStatic::~CToolStatic() = default;

QString CToolStatic::Caption() const
{
    QString caption;
    if (m_provider)
        m_provider->GetStaticText(caption);
    return caption;
}

void CToolStatic::Create(const QRect &rect)
{
    setGeometry(rect);
    if (m_combo)
        return;
    m_comboRect = QRect(QPoint(0, 0), size());
    const QString caption = Caption();
    if (!caption.isEmpty()) {
        m_comboRect.setLeft(fontMetrics().horizontalAdvance(caption));
        m_comboRect.setBottom(m_comboRect.bottom() + kToolStaticDropRoom);
        setText(caption);
    }
    const unsigned int style = m_provider ? m_provider->GetComboStyle() : 0;
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QString::number(kComboId));
    m_combo->setEditable((style & IToolCombat::kDropDownList) == IToolCombat::kDropDown);
    m_combo->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    if (m_provider)
        m_provider->FillCombo(m_combo);
    const int height = m_combo->sizeHint().height();
    m_combo->setGeometry(m_comboRect.left(), (this->height() - height) / 2, m_comboRect.width(),
                         height);
    m_combo->show();
    connect(m_combo, &QComboBox::activated, this, [this](int) {
        if (m_provider)
            m_provider->OnComboSelected(m_combo);
    });
}

void CToolStatic::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_combo) {
        m_combo->showPopup();
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void CToolStatic::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    QRect face = rect();
    face.setLeft(face.left() + kToolStaticInset);
    painter.fillRect(face, palette().brush(QPalette::Button));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(face, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Caption());
}

} // namespace kvx::nmQYUI::TButton
