#pragma once

// CDefaultsStore: the project's stored defaults: the property values kept per field category
// (category -1 holding the project's own properties) and per drawing kind, in the two built-in
// design maps of the project's top-level collections; and the project's settings for the
// dotted-line linking of boxes and the clean-up of persons.

#include "Corvalin/Model/BoxLinkSetting.h"
#include "Corvalin/Model/IProjectDefaults.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CDataCacher;
class CDataUnknown;
class CProject;
class CTopLevelCollections;

class CDefaultsStore final : public IProjectDefaults
{
public:
    CDefaultsStore(CProject &project, CTopLevelCollections &collections)
        : m_project(project)
        , m_collections(collections)
    {}

    /// The category of a field type code: its high byte; -1 (the project level) stays -1.
    static int CategoryOf(int fieldTypeCode);

    /// The stored property object of a default map's entry; null when any look-up fails.
    XPtr<CDataUnknown> Stored(int slot, int key, EXProperty kind) const;
    /// The stored default into `property`; false, members and applicable members cleared,
    /// without one.
    bool Get(int slot, int key, XProperty *property) const;
    /// Applies the property to the stored default, as one step; nothing happens without one.
    void Set(int slot, int key, XProperty *property);

    // IProjectDefaults
    bool GetProjectProp(XProperty *property) override;
    bool GetFieldCategoryDefault(int fieldTypeCode, XProperty *property) override;
    bool GetDrawingDefault(int drawingKind, XProperty *property) override;
    const CBoxLinkSetting &BoxLinkSetting() const override { return m_boxLinking; }
    bool DeletesOrphanPersons() const override { return m_deleteOrphanPersons; }
    CDataUnknown *BoxDesignOf(int id) const override;

    /// Applies the property to the stored default of its kind, as one step; nothing happens
    /// when there is none.
    void SetFieldCategoryDefault(int fieldTypeCode, XProperty *property);
    void SetDrawingDefault(int drawingKind, XProperty *property);
    void SetBoxLinkSetting(const CBoxLinkSetting &setting) { m_boxLinking = setting; }
    /// Off by default.
    void SetDeletesOrphanPersons(bool on) { m_deleteOrphanPersons = on; }

private:
    /// The last box design asked by id (asked by every new field value, and most projects
    /// have none): kept while no box design was filed or taken out here or in the cache.
    struct BoxDesignMemo
    {
        bool known = false;
        int id = 0;
        const CDataCacher *cache = nullptr;
        std::uint64_t collectionChanges = 0;
        std::uint64_t cacheChanges = 0;
        CDataUnknown *design = nullptr; ///< uncounted: its collection holds it while it is here
    };

    CProject &m_project;
    CTopLevelCollections &m_collections;
    CBoxLinkSetting m_boxLinking;
    bool m_deleteOrphanPersons = false;
    mutable BoxDesignMemo m_boxDesignMemo;
};

} // namespace kvx
