#include "Panovex/Search/DragInfoDlg.h"

#include "Panovex/Persons/IdxRowHeader.h"
#include "Panovex/Search/SearchTexts.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

namespace st = nmSearchText;

QLabel *iconLabel(int icon, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(CIdxRowHeader::Card(icon));
    return label;
}

} // namespace

CDragInfoDlg::CDragInfoDlg(const QRect &standBy, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_standBy(standBy)
{
    setObjectName(QStringLiteral("SearchDragInfo"));
    setWindowTitle(searchString(st::kDragInfoCaption));
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QGridLayout;
    const std::pair<std::uint32_t, std::uint32_t> texts[] = {
        {st::kDragLabel, st::kDragOntoBox},
        {st::kCtrlDragLabel, st::kCtrlDragOntoBox},
        {st::kDragLabel, st::kDragOntoSubchart},
        {st::kCtrlDragLabel, st::kCtrlDragOntoSubchart},
    };
    int row = 0;
    for (const auto &[label, explanation] : texts) {
        rows->addWidget(new QLabel(searchString(label), this), row, 0);
        rows->addWidget(iconLabel(1, this), row, 1);
        auto *text = new QLabel(searchString(explanation), this);
        text->setWordWrap(true);
        rows->addWidget(text, row, 2);
        ++row;
    }
    rows->addWidget(iconLabel(3, this), row, 1);
    rows->addWidget(new QLabel(searchString(st::kOrphansWithManagerLegend), this), row++, 2);
    rows->addWidget(iconLabel(2, this), row, 1);
    rows->addWidget(new QLabel(searchString(st::kOrphansWithoutManagerLegend), this), row, 2);
    layout->addLayout(rows);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QRect CDragInfoDlg::PlaceBy(const QRect &standBy, const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    const int top = standBy.top() - h > 0 ? standBy.top() - h : standBy.bottom() + 1;
    const int left = standBy.right() - w > 0 ? standBy.right() + 1 - w : standBy.left();
    return {left, top, w, h};
}

void CDragInfoDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    adjustSize();
    setGeometry(PlaceBy(m_standBy, sizeHint().expandedTo(size())));
}

} // namespace kvx
