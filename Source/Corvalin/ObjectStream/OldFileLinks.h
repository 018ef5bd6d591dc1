#pragma once

// QY5::COldFileLinks: the links the load storage rebuilds for files of 7.1 and earlier.
//
// - Offices. Those files keep the person a record shows in an office (class -9, one per
//   record, with the record's id and the person's id) under the record's scenario, before
//   its hierarchies; the model keeps no offices. A substitute office (a kvx::COffice made
//   with no holder and id -1, set up again for every stored office) takes each office
//   record; when one closes, its pair is filed in the project's record map. Each record
//   read after it is then completed (the project's EndObjectCopy), which links it to the
//   person filed for it; the map is emptied when the scenario (or the root) closes, so that
//   links never reach another scenario. A person id that names nobody links nobody.
// - Profile links. Before 7.1 a profile item had no link text of its own: a caption text
//   (tag 163) that is an internet address served as the item's link. It is given to the
//   item as its link (the profile-item style's second text) through the project's
//   commands; the caption text itself is still read as it is.

#include "Corvalin/Model/ClassIds.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XPtr.h"

#include <QString>

#include <cstdint>

namespace kvx {
class CDataUnknown;
class COffice;
class XChProject;
} // namespace kvx

namespace QY5 {

class COldFileLinks final
{
public:
    /// The last version whose files keep person links in offices.
    static constexpr std::int32_t lastOfficeVersion = kvx::fileVersion71;
    /// The first version whose profile items hold a link text of their own.
    static constexpr std::int32_t firstProfileLinkVersion = kvx::fileVersion71;
    /// A profile item's caption text (wide text).
    static constexpr int captionTextTag = 163;

    explicit COldFileLinks(kvx::CDataUnknown *project);
    ~COldFileLinks();
    COldFileLinks(const COldFileLinks &) = delete;
    COldFileLinks &operator=(const COldFileLinks &) = delete;

    /// The substitute that takes a record of `classId` the model could not place under
    /// `holder`, set up for (holder, id); null when no substitute takes that class.
    kvx::CDataUnknown *Substitute(int classId, kvx::CDataUnknown *holder, int id);
    /// Whether Property has anything to do for the properties of a file of `version`.
    static constexpr bool TakesPropertiesOf(std::int32_t version)
    {
        return version < firstProfileLinkVersion;
    }
    /// A property about to be read into `object` from a file of `version`.
    void Property(kvx::CDataUnknown *object, int tag, const void *data, int count,
                  std::int32_t version);
    /// `object`, of class `classId`, has been read from a file of `version`.
    void Closed(kvx::CDataUnknown *object, int classId, std::int32_t version);
    /// Whether Closed has anything to do for an object of `classId`: an office, a record, a
    /// scenario or the project (asked at the end of every record, most of them others').
    static constexpr bool ClosesClass(int classId)
    {
        return classId == kvx::ciOffice || classId == kvx::ciRecord || classId == kvx::ciScenario ||
               classId == kvx::ciProject;
    }
    /// Empties the record map (the read has ended, or stopped).
    void Forget();

    /// Whether a caption text is an internet address (a web, mail or file-transfer address,
    /// with its scheme or beginning with "www.").
    static bool IsInternetAddress(const QString &text);

private:
    kvx::XPtr<kvx::CDataUnknown> m_project;
    kvx::XChProject *m_commands = nullptr;
    kvx::XPtr<kvx::COffice> m_office;
    bool m_filed = false; ///< the record map holds links this read filed
};

} // namespace QY5
