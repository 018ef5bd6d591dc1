#include "ZentrelClient/App/WindowReportPictures.h"

#include "Corvalin/Styles/PictureStyle.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "TessarinEdit/View/ZTNavigateView.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace kvx {

void windowReportPictureField(QTextStream &out, int document, long id, CZTBox &box,
                              CZTNavigateView &view)
{
    CZTField *field = CZTBoxFields(box).GetSinglePictureField();
    CZtImageStyle look(CZtImageStyle::AllMembers);
    if (!field || !field->GetPicture() || !field->GetImageStyle(look))
        return;
    CDRect rect = field->GetRealPictureRect();
    view.ABStoDP(rect);
    QWidget *area = view.viewport();
    const QPoint from = area->mapToGlobal(QPoint(int(std::min(rect.left, rect.right) + 0.5),
                                                 int(std::min(rect.top, rect.bottom) + 0.5)));
    const QPoint to = area->mapToGlobal(QPoint(int(std::max(rect.left, rect.right) + 0.5),
                                               int(std::max(rect.top, rect.bottom) + 0.5)));
    out << "picturefield " << document << ' ' << id << ' ' << from.x() << ' ' << from.y() << ' '
        << to.x() - from.x() << ' ' << to.y() - from.y() << " mode=" << look.m_sizeMode
        << " align=" << int(look.m_alignment) << " scale=" << look.m_scale.cx << 'x'
        << look.m_scale.cy << '\n';
}

} // namespace kvx
