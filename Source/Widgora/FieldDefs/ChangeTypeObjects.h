#pragma once
// The change objects that carry a field definition's new type into the chart items showing
// it: profiles and directories (the search index and the tree index among them) give a field
// that became a hyperlink the hyperlink look and one that stopped being one the plain look; the
// tree keeps a label field when its label became a picture. Each object compares the edit copy
// with the state its project had when the object was made; every change is one command the
// project executes, inside the step its caller holds open.

#include "Smorvale/Model/XPtr.h"

#include <set>
#include <vector>

namespace kvx {
class CCmnFieldDef;
class XChIndex;
class XChProfile;
class XChSummary;
class XObj;
class XProject;
} // namespace kvx

namespace kvx::nmChangeFldType {

/// The text colour of the hyperlink look (blue) and of the plain look (dark grey), as the
/// engine's text style keeps colours (red in the low byte).
inline constexpr std::uint32_t kLinkColor = 0x00ff0000u;
inline constexpr std::uint32_t kPlainColor = 0x00282828u;
/// The text-style members the looks set: the colour and the two font flags.
inline constexpr std::int32_t kLookMembers = 0x98;

/// Gives `item` the hyperlink look (`link`) or the plain look, as one command of `project`;
/// false when the project refused it.
bool ApplyLinkLook(XProject *project, XObj *item, bool link);

class IChangeTypeObject
{
public:
    virtual ~IChangeTypeObject() = default;
    /// Adapts the item to the edit copy `field`; only changed fields (state 1) count.
    virtual void OnFieldsStateChange(CCmnFieldDef *field) = 0;
};

class CProfileObject : public IChangeTypeObject
{
public:
    explicit CProfileObject(XChProfile *profile);
    void OnFieldsStateChange(CCmnFieldDef *field) override;

private:
    XPtr<XChProfile> m_profile;
    std::set<long> m_linkIds;
};

class CIndexObject : public IChangeTypeObject
{
public:
    explicit CIndexObject(XChIndex *index);
    void OnFieldsStateChange(CCmnFieldDef *field) override;
    CIndexObject(const CIndexObject &) = default;
    virtual CIndexObject &operator=(const CIndexObject &other);

protected:
    XPtr<XChIndex> m_index;
    std::set<long> m_linkIds;
};

class CDirectoryObject : public CIndexObject
{
public:
    using CIndexObject::CIndexObject;
    CDirectoryObject(const CDirectoryObject &) = default;
    CDirectoryObject &operator=(const CIndexObject &other) override;
};

class CSearchObject : public CIndexObject
{
public:
    using CIndexObject::CIndexObject;
    CSearchObject(const CSearchObject &) = default;
    CSearchObject &operator=(const CIndexObject &other) override;
};

class CTreeObject : public CIndexObject
{
public:
    explicit CTreeObject(XChIndex *index);
    CTreeObject(const CTreeObject &) = default;
    /// The link look as every directory, then the tree's label: a field that became a picture
    /// leaves the tree's fields from its place on; a tree left without fields gets the
    /// project's first person's-name field, else its last title field, else its last general
    /// field.
    void OnFieldsStateChange(CCmnFieldDef *field) override;
    CTreeObject &operator=(const CIndexObject &other) override;

private:
    void addLabelField(XProject *project);

    std::vector<long> m_fieldIds;
    std::set<long> m_removedIds;
};

class CSummaryObject : public IChangeTypeObject
{
public:
    explicit CSummaryObject(XChSummary *summary);
    CSummaryObject(const CSummaryObject &) = default;
    /// A summary shows no looks of its fields: nothing to adapt.
    void OnFieldsStateChange(CCmnFieldDef *field) override;
    virtual CSummaryObject &operator=(const CSummaryObject &other);

private:
    XPtr<XChSummary> m_summary;
};

} // namespace kvx::nmChangeFldType
