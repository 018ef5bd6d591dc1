#include "ZentrelClient/App/WindowReportLinks.h"

#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Services/FieldLink.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QTextStream>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <vector>

namespace kvx {

void windowReportLinkFields(QTextStream &out, int document, long id, CZTBox &box, CZTView &view)
{
    const CZTBoxFields fields(box);
    QWidget *area = view.viewport();
    std::vector<CZTLabel *> seen;
    for (CZTLabel *label = fields.GetFirstField();
         label && std::find(seen.begin(), seen.end(), label) == seen.end();
         label = fields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
        seen.push_back(label);
        auto *field = dynamic_cast<CZTField *>(label);
        if (!field || !field->IsLinkField())
            continue;
        CDRect rect = field->GetDrawRect();
        view.ABStoDP(rect);
        const QPoint from = area->mapToGlobal(QPoint(int(rect.left + 0.5), int(rect.top + 0.5)));
        const QPoint to = area->mapToGlobal(QPoint(int(rect.right + 0.5), int(rect.bottom + 0.5)));
        QString address;
        GetFieldLink(field->GetXField(), address);
        out << "linkfield " << document << ' ' << id << ' ' << from.x() << ' ' << from.y() << ' '
            << to.x() - from.x() << ' ' << to.y() - from.y() << ' ' << address << '\n';
    }
}

} // namespace kvx
