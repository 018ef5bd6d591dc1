#include "ZentrelClient/App/WindowReportFieldValues.h"

#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Panovex/Find/FindSelector.h"
#include "Panovex/Find/ProviderFieldDefs.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

namespace kvx {

namespace {

QStringList askedFields()
{
    static const QStringList asked =
        QString::fromLocal8Bit(qgetenv("ZT_WINDOW_REPORT_FIELDS"))
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    return asked;
}

} // namespace

void windowReportFieldValues(QTextStream &out, int document, XChPosition *position)
{
    const QStringList &asked = askedFields();
    auto *object = dynamic_cast<XObject *>(position);
    XProject *project = object ? object->GetProject() : nullptr;
    if (asked.isEmpty() || !project)
        return;
    for (const XPtr<XChFieldDef> &definition : nsFind::CProviderFieldDefs::DefinitionsOf(project)) {
        const QString name = nsFind::CProviderFieldDefs::NameOf(definition.Get());
        if (!asked.contains(name))
            continue;
        const QString text = nsFind::EditFieldSelector::ValueText(
            box_field_value::ValueOf(position, definition.Get()), definition.Get(),
            project->GetHolder());
        out << "fieldvalue " << document << ' ' << position->GetID() << ' ' << name << '='
            << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
    }
}

} // namespace kvx
