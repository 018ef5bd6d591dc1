#pragma once

// CProjectComparer: whether two projects hold the same objects. Each project is walked as the
// viewer save walks it (the standard overseer's mark pass, then the nested walk of the marked
// objects) into a recording storage; the two recordings are compared object by object,
// property by property and child by child. A difference names the object (its path of class
// and id from the project down) and the property (its tag), or the child that one side lacks.
// Eight-byte numbers of floating point may differ within the engine's tolerance.

#include <QByteArray>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvx {

class CProject;

namespace test {

/// One project as the save walk hands it out: begin, property and end events in walk order.
struct CProjectRecording
{
    enum class EKind : std::uint8_t { Begin, Field, End };
    struct Event
    {
        EKind kind;
        int classId; ///< Begin and End
        int id;      ///< Begin and End
        int tag;     ///< Field
        int count;   ///< Field
        QByteArray data;
    };
    std::vector<Event> events;
    int saveError = 0;

    static CProjectRecording Take(CProject &project);
};

/// What a comparison leaves out: the fields that differ by design between the projects, each
/// named by the class of the objects that hold it and its tag (the version dates a project
/// takes when it is read, the parts a file layout does not hold).
struct CComparerDrops
{
    std::vector<std::pair<int, int>> fields;

    /// What a save and an open give a project by design: the dates and times of the save and
    /// the open, which of them are set, and the project's key counter.
    static CComparerDrops SaveAndOpenDates();
    /// `recording` without the dropped fields.
    CProjectRecording Apply(const CProjectRecording &recording) const;
};

/// How a comparison pairs the objects of two projects whose ids differ, as a project read back
/// from an older file layout numbers its objects anew: only the objects of the named classes
/// are compared, each paired with the object at the same place of the walk among the objects
/// of its class (the n-th box with the n-th box); objects of other classes are passed over,
/// their children still walked. The fields that name an object by its id compare the places
/// of the objects they name instead of the ids. The objects of the keyed classes are paired
/// inside their nearest paired ancestor by their id, which means the same there (the values
/// of a box by their field's id).
struct CComparerPairing
{
    /// A field of objects of class `owner` whose four-byte values are ids of objects of class
    /// `named` (-1 and ids of no such object compare as they are).
    struct Reference
    {
        int owner;
        int tag;
        int named;
    };
    /// Objects of class `classId` taken in the order in which the objects of class `via` (in
    /// their own order) name them, by their field `tag` (-1: the object of the same id as the
    /// `via` object, as a box and its record share theirs); those no such object names follow
    /// in walk order. For classes whose walk order follows their ids, when the ids of the two
    /// projects were given in different orders (a box's person made when the box was).
    struct Through
    {
        int classId;
        int via;
        int tag;
    };
    std::vector<int> classes;
    std::vector<Through> through;
    std::vector<int> keyed;
    std::vector<Reference> references;
    /// Objects of keyed classes left out on both sides, by class and id: what a file layout
    /// does not hold.
    std::vector<std::pair<int, int>> absent;
};

class CProjectComparer
{
public:
    /// The differences between the projects, at most `limit` of them; none when they agree.
    static std::vector<std::string> Differences(CProject &first, CProject &second, int limit = 5);
    /// The differences outside what `drops` leaves out.
    static std::vector<std::string> Differences(CProject &first, CProject &second,
                                                const CComparerDrops &drops, int limit = 5);
    /// The same for two recordings.
    static std::vector<std::string> Differences(const CProjectRecording &first,
                                                const CProjectRecording &second, int limit = 5);
    /// The differences between the objects of the classes `pairing` names, paired by their
    /// order in the walk, outside what `drops` leaves out: a class of which the projects hold
    /// different numbers of objects, or a field of a pair that differs, is missing or is extra.
    static std::vector<std::string> Differences(CProject &first, CProject &second,
                                                const CComparerDrops &drops,
                                                const CComparerPairing &pairing, int limit = 5);
    /// The same for two recordings.
    static std::vector<std::string> Differences(const CProjectRecording &first,
                                                const CProjectRecording &second,
                                                const CComparerPairing &pairing, int limit = 5);
};

} // namespace test
} // namespace kvx
