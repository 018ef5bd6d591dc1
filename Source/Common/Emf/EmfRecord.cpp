#include "Common/Emf/EmfRecord.h"

#include <QtCore/QSaveFile>

namespace zt::emf {

EmfStatus saveMetafileBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return EmfStatus::WriteFailed;
    return EmfStatus::Ok;
}

const char *emfStatusName(EmfStatus status)
{
    switch (status) {
    case EmfStatus::Ok: return "Ok";
    case EmfStatus::TooShort: return "TooShort";
    case EmfStatus::NotEmf: return "NotEmf";
    case EmfStatus::BadHeader: return "BadHeader";
    case EmfStatus::Truncated: return "Truncated";
    case EmfStatus::BadRecordSize: return "BadRecordSize";
    case EmfStatus::BadRecordData: return "BadRecordData";
    case EmfStatus::BadObjectIndex: return "BadObjectIndex";
    case EmfStatus::BadSaveDepth: return "BadSaveDepth";
    case EmfStatus::MissingEof: return "MissingEof";
    case EmfStatus::TooLarge: return "TooLarge";
    case EmfStatus::WriteFailed: return "WriteFailed";
    }
    return "?";
}

} // namespace zt::emf
