#include "Corvalin/LayoutPrep/PreparedLayoutShare.h"

#include "Corvalin/BoxLayouts/LayoutItemWalker.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/LayoutPrep/BoxLayoutPrep.h"
#include "Corvalin/LayoutPrep/LayoutItemRules.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChDesign.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XObj.h"

#include <utility>

namespace kvxutils {

namespace prepared_layout_share {

// The first words of a key after the source: the path the preparation takes. Never 0, which
// ends the list of fields hidden as zero.
constexpr std::uintptr_t sharePathSubBox = 1;
constexpr std::uintptr_t sharePathAllFields = 2;
constexpr std::uintptr_t sharePathConditions = 3;
constexpr std::uintptr_t sharePathPicturesOff = 4;
constexpr std::uintptr_t shareListEnd = 0;

std::uintptr_t word(const void *object)
{
    return reinterpret_cast<std::uintptr_t>(object);
}

} // namespace prepared_layout_share

std::size_t CPreparedLayoutShare::KeyHash::operator()(const Key &key) const noexcept
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::uintptr_t part : key) {
        hash ^= static_cast<std::uint64_t>(part);
        hash *= 0x100000001b3ull;
        hash ^= hash >> 29;
    }
    return static_cast<std::size_t>(hash);
}

CPreparedLayoutShare::CPreparedLayoutShare(kvx::XObj *object)
    : m_services(kvx::ProjectOf(object))
{
    if (!m_services)
        return;
    m_before = m_services->ExchangePreparedLayoutShare(this);
    m_serial = currentSerial();
}

CPreparedLayoutShare::~CPreparedLayoutShare()
{
    if (m_services)
        m_services->ExchangePreparedLayoutShare(m_before);
    // The kept layouts go after the share left the project: their release prepares nothing.
    std::unordered_map<Key, Kept, KeyHash> kept;
    kept.swap(m_kept);
}

CPreparedLayoutShare *CPreparedLayoutShare::Installed(kvx::XObj *object)
{
    kvx::CProjectServices *services = kvx::ProjectOf(object);
    return services ? services->PreparedLayoutShare() : nullptr;
}

std::uint64_t CPreparedLayoutShare::currentSerial() const
{
    return m_services ? m_services->Factory().ChangeSerial() : 0;
}

void CPreparedLayoutShare::checkSerial()
{
    const std::uint64_t serial = currentSerial();
    if (serial == m_serial)
        return;
    m_serial = serial;
    m_allFields = -1;
    std::unordered_map<Key, Kept, KeyHash> stale;
    stale.swap(m_kept);
}

void CPreparedLayoutShare::appendConditions(kvxl6::ILSBoxLayout *layout, kvx::XChPosition *box)
{
    namespace pls = prepared_layout_share;
    // The fields hidden as zero, in the project's order: the preparation takes each out.
    for (const kvx::XPtr<kvx::CDataUnknown> &def : m_services->Fields().FieldDefsInOrder()) {
        auto *object =
            def ? static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(def.Get())) : nullptr;
        kvx::XChFieldDef *field = object ? object->AsFieldDef() : nullptr;
        if (field && TestFieldToZero(box, field)) {
            m_key.push_back(pls::word(object));
            m_named.push_back(object);
        }
    }
    m_key.push_back(pls::shareListEnd);
    // Every item of the source that a condition hides or a conditional format styles. The
    // preparation meets the same items in its copy (those of the fields taken out aside), with
    // the same results: they depend on the item's field and criteria and on the box alone.
    BoxDesignList designs;
    CLayoutItemWalker walker(layout);
    while (kvxl6::ILSItem *item = walker.Next()) {
        if (item->GetType() == -2)
            continue;
        designs.clear();
        const bool collected = CollectFieldClampings(item, box, designs);
        const bool hidden = TestItemCondition(item, box, &designs);
        if (!collected && !hidden)
            continue;
        m_key.push_back(pls::word(item));
        m_key.push_back(hidden ? 1 : 0);
        m_key.push_back(designs.size());
        for (kvx::XChBoxDesign *design : designs) {
            m_key.push_back(pls::word(design));
            m_named.push_back(design);
        }
    }
}

bool CPreparedLayoutShare::allFieldsMode(kvx::XChPosition *box)
{
    // The project's style changes only with the serial, which every change moves.
    if (m_allFields < 0) {
        kvx::CDataUnknown *data = box->AsDataUnknown();
        m_allFields = data && IsAllFieldsMode(data->GetProject()) ? 1 : 0;
    }
    return m_allFields == 1;
}

CPreparedLayoutShare::EKey CPreparedLayoutShare::makeKey(kvxl6::ILSBoxLayout *layout,
                                                         kvx::XChPosition *box)
{
    namespace pls = prepared_layout_share;
    m_key.clear();
    m_named.clear();
    if (layout->IsEditable())
        return EKey::unshared;
    m_key.push_back(pls::word(layout));
    const std::size_t header = 1;
    const int type = layout->GetL6Type();
    const bool allFields = allFieldsMode(box);
    // The order of the decisions is PrepareBoxLayout's.
    if (type == kvxl6::l6WithSubBox || type == kvxl6::l6SubBox) {
        if (allFields)
            return EKey::source;
        m_key.push_back(pls::sharePathSubBox);
        m_key.push_back(static_cast<std::uintptr_t>(type));
        m_key.push_back(box->IsKindFrom2To4() ? 1 : 0);
        const std::size_t before = m_key.size();
        appendConditions(layout, box);
        // Only the end of the zero list: nothing applies.
        return m_key.size() == before + 1 ? EKey::source : EKey::keyed;
    }
    const int kind = box->GetKind();
    if (kind == -1 || kind == 1 || kind == 5 || kind == 6)
        return EKey::source;
    if (allFields) {
        // The fields added depend on the layout and the project alone.
        m_key.push_back(pls::sharePathAllFields);
        return EKey::keyed;
    }
    // Pictures off: the pictures taken out, or when the layout shows none, the conditions.
    // The key names both, which only makes it finer.
    const bool picturesOff = IsPictureOff(box);
    if (picturesOff)
        m_key.push_back(pls::sharePathPicturesOff);
    m_key.push_back(pls::sharePathConditions);
    m_key.push_back(box->IsKindFrom2To4() ? 1 : 0);
    const std::size_t before = m_key.size();
    appendConditions(layout, box);
    if (!picturesOff && m_key.size() == before + 1)
        return EKey::source;
    return m_key.size() > header ? EKey::keyed : EKey::unshared;
}

bool CPreparedLayoutShare::Prepare(kvxl6::ILSBoxLayout *&slot, kvxl6::ILSBoxLayout *layout,
                                   kvx::XChPosition *box)
{
    if (!m_services)
        return PrepareBoxLayoutAlone(&slot, layout, box);
    checkSerial();
    switch (makeKey(layout, box)) {
    case EKey::source:
        slot = layout;
        layout->AddRef();
        return true;
    case EKey::unshared:
        return PrepareBoxLayoutAlone(&slot, layout, box);
    case EKey::keyed:
        break;
    }
    if (const auto found = m_kept.find(m_key); found != m_kept.end()) {
        slot = found->second.prepared.Get();
        slot->AddRef();
        return true;
    }
    const bool prepared = PrepareBoxLayoutAlone(&slot, layout, box);
    if (!prepared || !slot || slot == layout)
        return prepared;
    // Shared from now on: read-only, so that no box's change reaches another.
    slot->ReleasePalette();
    Kept kept{kvx::XPtr<kvxl6::ILSBoxLayout>(layout), kvx::XPtr<kvxl6::ILSBoxLayout>(slot), {}};
    kept.named.reserve(m_named.size());
    for (kvx::XObj *object : m_named)
        kept.named.emplace_back(object);
    m_kept.emplace(m_key, std::move(kept));
    // Making the copy is a change of its own; what was kept stays valid over it.
    m_serial = currentSerial();
    return true;
}

} // namespace kvxutils
