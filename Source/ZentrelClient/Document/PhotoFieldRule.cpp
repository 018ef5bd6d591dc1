#include "ZentrelClient/Document/PhotoFieldRule.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "ZentrelClient/Texts/DocumentCommandTexts.h"

#include <QtCore/QSet>

namespace kvx {
namespace {

/// Each live field definition of `project` in order, with its name.
template <class Each> void forEachField(XProject *project, const Each &each)
{
    CProjectServices *own = ProjectOf(static_cast<XObj *>(project));
    if (!own)
        return;
    for (const XPtr<CDataUnknown> &definition : own->Fields().FieldDefsInOrder()) {
        CFieldDef *field = definition ? definition->AsFieldDefinition() : nullptr;
        auto *object = dynamic_cast<XObject *>(static_cast<XDataUnknown *>(definition.Get()));
        if (!field || (object && object->IsDeleted()))
            continue;
        XVariant name;
        if (object && object->HasName())
            object->GetDisplayName(name);
        if (!each(*field, name.GetText()))
            return;
    }
}

} // namespace

CFieldDef *CPhotoFieldRule::PictureField(XProject *project)
{
    CFieldDef *found = nullptr;
    forEachField(project, [&found](CFieldDef &field, const QString &) {
        if (field.FieldType() == kPictureType && field.GetKind() != kPassedKind)
            found = &field;
        return found == nullptr;
    });
    return found;
}

QString CPhotoFieldRule::NewFieldName(XProject *project)
{
    QSet<QString> taken;
    forEachField(project, [&taken](CFieldDef &, const QString &name) {
        taken.insert(name);
        return true;
    });
    const QString base = documentText(nmDocumentText::kPhotoFieldName);
    if (!taken.contains(base))
        return base;
    for (int number = 1;; ++number) {
        const QString name = base + QString::number(number);
        if (!taken.contains(name))
            return name;
    }
}

} // namespace kvx
