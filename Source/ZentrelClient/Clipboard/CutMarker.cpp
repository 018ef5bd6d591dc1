#include "ZentrelClient/Clipboard/CutMarker.h"

#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Model/XVersion.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace kvx {

namespace {

constexpr int kIdentityOffset = 4;
constexpr int kStateOffset = 20;

CProjectServices *servicesOf(XProject *project)
{
    return project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
}

} // namespace

QByteArray CCutMarker::ToBytes() const
{
    QByteArray bytes(kSize, '\0');
    qToLittleEndian<std::int32_t>(kLayout, bytes.data());
    const QByteArray identity = m_source.toRfc4122();
    std::memcpy(bytes.data() + kIdentityOffset, identity.constData(), 16);
    qToLittleEndian<std::int32_t>(m_state, bytes.data() + kStateOffset);
    return bytes;
}

bool CCutMarker::FromBytes(QByteArrayView bytes, CCutMarker &out)
{
    if (bytes.size() != kSize)
        return false;
    const auto layout = qFromLittleEndian<std::int32_t>(bytes.data());
    const auto state = qFromLittleEndian<std::int32_t>(bytes.data() + kStateOffset);
    if (layout != kLayout || (state != kCopied && state != kCut))
        return false;
    out.m_source = QUuid::fromRfc4122(bytes.sliced(kIdentityOffset, 16));
    out.m_state = EState(state);
    return true;
}

QUuid CCutMarker::ProjectIdentity(XProject *project)
{
    CProjectServices *services = servicesOf(project);
    XVersion *version = services ? services->Project().GetVersion() : nullptr;
    QUuid identity;
    if (!version || !version->GetIdentity(identity))
        return {};
    return identity;
}

bool CCutMarker::Write(XProject *clipboard, XProject *source, EState state)
{
    const QUuid identity = ProjectIdentity(source);
    if (!servicesOf(clipboard) || identity.isNull())
        return false;
    const QByteArray bytes = CCutMarker(identity, state).ToBytes();
    XVariant value;
    if (!value.SetBytes(std::uint32_t(bytes.size()), bytes.constData()))
        return false;
    CZTEditStep step(clipboard, EZTEditAction::ClipboardChart);
    const bool stored = step.SetParameter(kValueId, 0, value);
    const int result = step.End();
    return stored && result >= 0 && result <= 9;
}

bool CCutMarker::Read(XProject *project, CCutMarker &out)
{
    CProjectServices *services = servicesOf(project);
    XVariant value;
    if (!services || !services->Parameters().GetParamValue(kValueId, 0, value) ||
        value.GetKind() != xvBytes || !value.GetBytes())
        return false;
    const auto *bytes = reinterpret_cast<const char *>(value.GetBytes());
    return FromBytes(QByteArrayView(bytes, qsizetype(value.GetBytesLength())), out);
}

bool CCutMarker::IsMoveInto(XProject *clipboard, XProject *target)
{
    CCutMarker marker;
    if (!Read(clipboard, marker) || marker.State() != kCut)
        return false;
    const QUuid identity = ProjectIdentity(target);
    return !identity.isNull() && identity == marker.Source();
}

} // namespace kvx
