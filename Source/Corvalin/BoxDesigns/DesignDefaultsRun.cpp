#include "Corvalin/BoxDesigns/DesignDefaultsRun.h"

#include "Corvalin/BoxDesigns/BoxDesignDefaults.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChDesign.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvx {

namespace design_defaults_run {

thread_local CDesignDefaultsRun *current = nullptr;

/// One design's field defaults as a run keeps them: each field's formats of a kind read from
/// the design once; the field properties (asked when a field definition's flags change, never
/// in a layout run) read through each time.
class CKeptDesignDefaults final : public XFieldDesignDefaults
{
public:
    explicit CKeptDesignDefaults(XPtr<XChBoxDesign> design)
        : m_design(std::move(design))
        , m_read(m_design.Get())
    {}

    bool GetFieldFormats(int fieldId, int kind, std::vector<CDataUnknown *> &out) override
    {
        const std::uint64_t key = (std::uint64_t(std::uint32_t(fieldId)) << 32) |
                                  std::uint64_t(std::uint32_t(kind));
        auto found = m_formats.find(key);
        if (found == m_formats.end()) {
            Formats read;
            read.found = m_read.GetFieldFormats(fieldId, kind, read.formats);
            found = m_formats.emplace(key, std::move(read)).first;
        }
        if (!found->second.found)
            return false;
        out = found->second.formats;
        return true;
    }

    bool GetFieldProp(int fieldId, XProperty *property) override
    {
        return m_read.GetFieldProp(fieldId, property);
    }

private:
    struct Formats
    {
        bool found = false;
        std::vector<CDataUnknown *> formats; ///< held by the design's items
    };
    XPtr<XChBoxDesign> m_design;
    CBoxDesignDefaults m_read;
    std::unordered_map<std::uint64_t, Formats> m_formats;
};

} // namespace design_defaults_run

struct CDesignDefaultsRun::Kept
{
    using Designs =
        std::map<std::pair<CDataUnknown *, int>,
                 std::unique_ptr<design_defaults_run::CKeptDesignDefaults>>;
    CProjectServices *services = nullptr;
    std::uint64_t serial = 0;
    /// By chart and design id; null where the chart has no design of the id.
    Designs designs;
    /// What was kept before the project changed, for answers handed out before it did.
    std::vector<Designs> retired;
    /// The last box asked about and its answer: a box's fields ask one after another.
    const CPosition *lastBox = nullptr;
    XFieldDesignDefaults *lastAnswer = nullptr;
};

CDesignDefaultsRun::CDesignDefaultsRun()
    : m_kept(std::make_unique<Kept>())
    , m_before(design_defaults_run::current)
{
    design_defaults_run::current = this;
}

CDesignDefaultsRun::~CDesignDefaultsRun()
{
    design_defaults_run::current = m_before;
}

CDesignDefaultsRun *CDesignDefaultsRun::Current()
{
    return design_defaults_run::current;
}

bool CDesignDefaultsRun::DefaultsOf(CPosition &box, XFieldDesignDefaults *&out)
{
    CProjectServices *services = ProjectOf(&box);
    if (!services)
        return false;
    const std::uint64_t serial = services->Factory().ChangeSerial();
    if (services != m_kept->services || serial != m_kept->serial) {
        if (!m_kept->designs.empty())
            m_kept->retired.push_back(std::move(m_kept->designs));
        m_kept->designs.clear();
        m_kept->services = services;
        m_kept->serial = serial;
        m_kept->lastBox = nullptr;
    }
    if (m_kept->lastBox == &box) {
        out = m_kept->lastAnswer;
        return true;
    }
    const std::pair<CDataUnknown *, int> key(box.ChartObject(),
                                             CBoxDesignDefaults::DesignIdOf(box));
    auto found = m_kept->designs.find(key);
    if (found == m_kept->designs.end()) {
        XPtr<XChBoxDesign> design = CBoxDesignDefaults::DesignOf(box, false);
        std::unique_ptr<design_defaults_run::CKeptDesignDefaults> kept;
        if (design)
            kept = std::make_unique<design_defaults_run::CKeptDesignDefaults>(std::move(design));
        found = m_kept->designs.emplace(key, std::move(kept)).first;
    }
    out = found->second.get();
    m_kept->lastBox = &box;
    m_kept->lastAnswer = out;
    return true;
}

} // namespace kvx
