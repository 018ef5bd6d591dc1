#include "ProjectComparer.h"

#include "Corvalin/Copy/MarkPass.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/ObjectStream/SaveStorage.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace kvx::test {

namespace {

class CRecordingStorage final : public XStorage
{
public:
    explicit CRecordingStorage(CProjectRecording &recording)
        : m_recording(recording)
    {}
    bool BeginObject(int classId, int id, bool nested) override
    {
        if (nested)
            m_recording.events.push_back({CProjectRecording::EKind::Begin, classId, id, 0, 0, {}});
        return true;
    }
    void WriteField(int tag, const void *data, int count) override
    {
        if (tag == endOfAttributesTag)
            return;
        const int type = AttrTypeOf(tag);
        int size = AttrElementSize(type);
        if (AttrIsCounted(type)) {
            if (type == atText && count == 0 && data) {
                const auto *text = static_cast<const char16_t *>(data);
                while (text[count])
                    ++count;
            }
            size *= count;
        }
        m_recording.events.push_back(
            {CProjectRecording::EKind::Field, 0, 0, tag, AttrIsCounted(type) ? count : 1,
             data ? QByteArray(static_cast<const char *>(data), size) : QByteArray()});
    }
    void EndObject(int classId, int id, bool nested) override
    {
        if (nested)
            m_recording.events.push_back({CProjectRecording::EKind::End, classId, id, 0, 0, {}});
    }

private:
    CProjectRecording &m_recording;
};

bool comparerSameReals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype at = 0; at + 8 <= a.size(); at += 8) {
        double x = 0;
        double y = 0;
        std::memcpy(&x, a.constData() + at, 8);
        std::memcpy(&y, b.constData() + at, 8);
        if (!(std::fabs(x - y) <= 1e-6 * std::max(1.0, std::fabs(x))) &&
            std::memcmp(&x, &y, 8) != 0)
            return false;
    }
    return true;
}

std::string comparerPathOf(const std::vector<std::pair<int, int>> &path)
{
    std::string text;
    for (const auto &[classId, id] : path) {
        if (!text.empty())
            text += '/';
        text += std::to_string(classId);
        text += ':';
        text += std::to_string(id);
    }
    return text.empty() ? "(outside any object)" : text;
}

/// One object of a paired class: its place among the objects of its class in the walk and its
/// own fields (not those of its children).
struct CComparerObject
{
    int id = 0;
    std::vector<const CProjectRecording::Event *> fields;
};

/// The objects of the paired classes of one recording, class by class in walk order, and
/// those of the keyed classes by (class, paired ancestor's class and place, id).
struct CComparerWalk
{
    std::map<int, std::vector<CComparerObject>> objects;
    /// (class, id) -> place among the objects of that class.
    std::map<std::pair<int, int>, int> places;
    /// (class, paired ancestor's class and id, id) -> the object.
    std::map<std::tuple<int, int, int, int>, CComparerObject> keyed;
};

/// The id `object` names in its field `tag` (-1: its own id); `missing` when it has none.
std::int32_t comparerNamedId(const CComparerObject &object, int tag, std::int32_t missing)
{
    if (tag < 0)
        return object.id;
    for (const CProjectRecording::Event *field : object.fields)
        if (field->tag == tag && field->data.size() >= 4) {
            std::int32_t id = 0;
            std::memcpy(&id, field->data.constData(), 4);
            return id;
        }
    return missing;
}

/// Puts the objects of `rule.classId` in the order in which the objects of `rule.via` name
/// them, and gives them their new places.
void comparerReorder(CComparerWalk &walk, const CComparerPairing::Through &rule)
{
    std::vector<CComparerObject> &list = walk.objects[rule.classId];
    std::vector<CComparerObject> ordered;
    std::vector<bool> taken(list.size(), false);
    for (const CComparerObject &via : walk.objects[rule.via]) {
        const std::int32_t id = comparerNamedId(via, rule.tag, std::int32_t(0x80000000u));
        const auto found = walk.places.find({rule.classId, id});
        if (found == walk.places.end() || taken[std::size_t(found->second)])
            continue;
        taken[std::size_t(found->second)] = true;
        ordered.push_back(list[std::size_t(found->second)]);
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!taken[i])
            ordered.push_back(list[i]);
    list = std::move(ordered);
    for (std::size_t place = 0; place < list.size(); ++place)
        walk.places[{rule.classId, list[place].id}] = int(place);
}

CComparerWalk comparerWalkOf(const CProjectRecording &recording, const CComparerPairing &pairing)
{
    using EKind = CProjectRecording::EKind;
    auto among = [](const auto &list, const auto &value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    CComparerWalk walk;
    // An open object: its class and place when it is paired (-1 otherwise), the keyed object
    // its fields go to (map nodes stay where they are), and the nearest paired object at or
    // above it (class 0: none).
    struct COpen
    {
        int classId;
        int place;
        CComparerObject *keyed;
        std::pair<int, int> paired; ///< class and id
    };
    std::vector<COpen> open;
    for (const CProjectRecording::Event &event : recording.events) {
        if (event.kind == EKind::Begin) {
            COpen next{event.classId, -1, nullptr,
                       open.empty() ? std::make_pair(0, -1) : open.back().paired};
            if (among(pairing.classes, event.classId)) {
                std::vector<CComparerObject> &list = walk.objects[event.classId];
                next.place = int(list.size());
                list.push_back({event.id, {}});
                walk.places.emplace(std::make_pair(event.classId, event.id), next.place);
                next.paired = {event.classId, event.id};
            } else if (among(pairing.keyed, event.classId) &&
                       !among(pairing.absent, std::make_pair(event.classId, event.id))) {
                next.keyed = &walk.keyed[{event.classId, next.paired.first, next.paired.second,
                                          event.id}];
                next.keyed->id = event.id;
            }
            open.push_back(next);
        } else if (event.kind == EKind::End) {
            if (!open.empty())
                open.pop_back();
        } else if (!open.empty()) {
            const COpen &current = open.back();
            if (current.place >= 0)
                walk.objects[current.classId][std::size_t(current.place)].fields.push_back(&event);
            else if (current.keyed)
                current.keyed->fields.push_back(&event);
        }
    }
    for (const CComparerPairing::Through &rule : pairing.through)
        comparerReorder(walk, rule);
    return walk;
}

/// The keyed objects of `walk` by (class, paired ancestor's class and place, id).
std::map<std::tuple<int, int, int, int>, const CComparerObject *>
comparerKeyedByPlace(const CComparerWalk &walk)
{
    std::map<std::tuple<int, int, int, int>, const CComparerObject *> out;
    for (const auto &[key, object] : walk.keyed) {
        const auto place = walk.places.find({std::get<1>(key), std::get<2>(key)});
        out.emplace(std::make_tuple(std::get<0>(key), std::get<1>(key),
                                    place == walk.places.end() ? -1 : place->second,
                                    std::get<3>(key)),
                    &object);
    }
    return out;
}

/// The four-byte values of `data` as the places of the objects of class `named` they name in
/// `walk`; a value that names none stays as it is, marked apart from the places.
std::vector<std::pair<bool, std::int32_t>> comparerPlacesOf(const QByteArray &data,
                                                            const CComparerWalk &walk, int named)
{
    std::vector<std::pair<bool, std::int32_t>> out;
    for (qsizetype at = 0; at + 4 <= data.size(); at += 4) {
        std::int32_t id = 0;
        std::memcpy(&id, data.constData() + at, 4);
        const auto found = walk.places.find({named, id});
        out.emplace_back(found != walk.places.end(),
                         found != walk.places.end() ? found->second : id);
    }
    return out;
}

} // namespace

CProjectRecording CProjectRecording::Take(CProject &project)
{
    CProjectRecording recording;
    CRecordingStorage storage(recording);
    CStdMarkedOverseer overseer(&project);
    XPtr<QY5::CSaveStorage> walk;
    walk.Assign(new QY5::CSaveStorage(&storage, &overseer, QY5::CStreamTarget()));
    walk->Save(&recording.saveError);
    return recording;
}

CComparerDrops CComparerDrops::SaveAndOpenDates()
{
    CComparerDrops drops;
    for (int tag : {56, 72, 88, 97, 20})
        drops.fields.emplace_back(ciProject, tag);
    return drops;
}

CProjectRecording CComparerDrops::Apply(const CProjectRecording &recording) const
{
    using EKind = CProjectRecording::EKind;
    CProjectRecording out;
    out.saveError = recording.saveError;
    std::vector<int> classes;
    for (const CProjectRecording::Event &event : recording.events) {
        if (event.kind == EKind::Begin)
            classes.push_back(event.classId);
        else if (event.kind == EKind::End && !classes.empty())
            classes.pop_back();
        if (event.kind == EKind::Field) {
            const int owner = classes.empty() ? 0 : classes.back();
            if (std::find(fields.begin(), fields.end(), std::make_pair(owner, event.tag)) !=
                fields.end())
                continue;
        }
        out.events.push_back(event);
    }
    return out;
}

std::vector<std::string> CProjectComparer::Differences(CProject &first, CProject &second,
                                                       const CComparerDrops &drops, int limit)
{
    return Differences(drops.Apply(CProjectRecording::Take(first)),
                       drops.Apply(CProjectRecording::Take(second)), limit);
}

std::vector<std::string> CProjectComparer::Differences(CProject &first, CProject &second,
                                                       int limit)
{
    return Differences(CProjectRecording::Take(first), CProjectRecording::Take(second), limit);
}

std::vector<std::string> CProjectComparer::Differences(const CProjectRecording &first,
                                                       const CProjectRecording &second,
                                                       int limit)
{
    using EKind = CProjectRecording::EKind;
    std::vector<std::string> out;
    if (first.saveError != 0 || second.saveError != 0)
        out.push_back("the save walk failed: " + std::to_string(first.saveError) + " and " +
                      std::to_string(second.saveError));
    std::vector<std::pair<int, int>> path;
    std::size_t a = 0;
    std::size_t b = 0;
    const auto &x = first.events;
    const auto &y = second.events;
    // Walks both in step; on a difference inside an object's properties or children, the rest
    // of that object is passed over on both sides and the comparison goes on after it.
    auto skipObject = [](const std::vector<CProjectRecording::Event> &events, std::size_t &at) {
        int depth = 0;
        for (; at < events.size(); ++at) {
            if (events[at].kind == EKind::Begin)
                ++depth;
            else if (events[at].kind == EKind::End && depth-- == 0)
                return; // at the End of the object being skipped
        }
    };
    while ((a < x.size() || b < y.size()) && int(out.size()) < limit) {
        if (a >= x.size() || b >= y.size()) {
            out.push_back(comparerPathOf(path) + ": one project ends before the other");
            break;
        }
        const auto &e = x[a];
        const auto &f = y[b];
        if (e.kind != f.kind || (e.kind != EKind::Field && (e.classId != f.classId || e.id != f.id))) {
            auto describe = [](const CProjectRecording::Event &event) {
                switch (event.kind) {
                case EKind::Begin:
                    return "the child " + std::to_string(event.classId) + ":" + std::to_string(event.id);
                case EKind::Field:
                    return "the field " + std::to_string(event.tag);
                default:
                    return std::string("the end of the object");
                }
            };
            out.push_back(comparerPathOf(path) + ": " + describe(e) + " in the first project, " +
                          describe(f) + " in the second");
            if (path.empty())
                break;
            skipObject(x, a);
            skipObject(y, b);
            continue; // the End events of the object follow
        }
        if (e.kind == EKind::Begin) {
            path.emplace_back(e.classId, e.id);
        } else if (e.kind == EKind::End) {
            if (!path.empty())
                path.pop_back();
        } else if (e.tag != f.tag || e.count != f.count ||
                   (e.data != f.data &&
                    !((AttrTypeOf(e.tag) == atDouble || AttrTypeOf(e.tag) == atDoubles) &&
                      comparerSameReals(e.data, f.data)))) {
            out.push_back(comparerPathOf(path) + ": the field " + std::to_string(e.tag) +
                          (e.tag != f.tag ? " against the field " + std::to_string(f.tag)
                                          : " differs (" + e.data.toHex().toStdString() +
                                                " against " + f.data.toHex().toStdString() + ")"));
        }
        ++a;
        ++b;
    }
    return out;
}

std::vector<std::string> CProjectComparer::Differences(CProject &first, CProject &second,
                                                       const CComparerDrops &drops,
                                                       const CComparerPairing &pairing, int limit)
{
    return Differences(drops.Apply(CProjectRecording::Take(first)),
                       drops.Apply(CProjectRecording::Take(second)), pairing, limit);
}

std::vector<std::string> CProjectComparer::Differences(const CProjectRecording &first,
                                                       const CProjectRecording &second,
                                                       const CComparerPairing &pairing,
                                                       int limit)
{
    std::vector<std::string> out;
    if (first.saveError != 0 || second.saveError != 0)
        out.push_back("the save walk failed: " + std::to_string(first.saveError) + " and " +
                      std::to_string(second.saveError));
    const CComparerWalk x = comparerWalkOf(first, pairing);
    const CComparerWalk y = comparerWalkOf(second, pairing);
    static const std::vector<CComparerObject> none;
    auto objectsOf = [](const CComparerWalk &walk, int classId) -> const auto & {
        const auto found = walk.objects.find(classId);
        return found == walk.objects.end() ? none : found->second;
    };
    auto referenceOf = [&pairing](int owner, int tag) -> const CComparerPairing::Reference * {
        for (const CComparerPairing::Reference &reference : pairing.references)
            if (reference.owner == owner && reference.tag == tag)
                return &reference;
        return nullptr;
    };
    // The fields of one pair in step; a field out of step ends the pair.
    auto compareFields = [&](int classId, const std::string &name, const CComparerObject &a,
                             const CComparerObject &b) {
        const auto &e = a.fields;
        const auto &f = b.fields;
        for (std::size_t i = 0; i < std::max(e.size(), f.size()); ++i) {
            if (int(out.size()) >= limit)
                return;
            if (i >= e.size() || i >= f.size()) {
                const int tag = (i < e.size() ? e[i] : f[i])->tag;
                out.push_back(name + ": the field " + std::to_string(tag) + " only in the " +
                              (i < e.size() ? "first" : "second") + " project");
                return;
            }
            const CProjectRecording::Event &g = *e[i];
            const CProjectRecording::Event &h = *f[i];
            if (g.tag != h.tag) {
                out.push_back(name + ": the field " + std::to_string(g.tag) +
                              " against the field " + std::to_string(h.tag));
                return;
            }
            bool same = g.count == h.count && g.data == h.data;
            if (!same && g.count == h.count) {
                const int type = AttrTypeOf(g.tag);
                if (const auto *reference = referenceOf(classId, g.tag);
                    reference && (type == atLong || type == atLongs || type == atLong2))
                    same = comparerPlacesOf(g.data, x, reference->named) ==
                           comparerPlacesOf(h.data, y, reference->named);
                else if (type == atDouble || type == atDoubles)
                    same = comparerSameReals(g.data, h.data);
            }
            if (!same)
                out.push_back(name + ": the field " + std::to_string(g.tag) + " differs (" +
                              g.data.toHex().toStdString() + " against " +
                              h.data.toHex().toStdString() + ")");
        }
    };
    for (int classId : pairing.classes) {
        const std::vector<CComparerObject> &a = objectsOf(x, classId);
        const std::vector<CComparerObject> &b = objectsOf(y, classId);
        if (a.size() != b.size() && int(out.size()) < limit)
            out.push_back("class " + std::to_string(classId) + ": " + std::to_string(a.size()) +
                          " objects in the first project, " + std::to_string(b.size()) +
                          " in the second");
        for (std::size_t place = 0; place < std::min(a.size(), b.size()); ++place)
            compareFields(classId,
                          std::to_string(classId) + "#" + std::to_string(place) + " (ids " +
                              std::to_string(a[place].id) + " and " +
                              std::to_string(b[place].id) + ")",
                          a[place], b[place]);
    }
    // Keyed objects: those of one side that the other lacks, then the fields of each pair.
    auto keyName = [](const std::tuple<int, int, int, int> &key) {
        return std::to_string(std::get<0>(key)) + ":" + std::to_string(std::get<3>(key)) +
               " of " + std::to_string(std::get<1>(key)) + "#" + std::to_string(std::get<2>(key));
    };
    const auto xKeyed = comparerKeyedByPlace(x);
    const auto yKeyed = comparerKeyedByPlace(y);
    for (const auto &[key, object] : xKeyed) {
        if (int(out.size()) >= limit)
            return out;
        const auto other = yKeyed.find(key);
        if (other == yKeyed.end())
            out.push_back(keyName(key) + ": only in the first project");
        else
            compareFields(std::get<0>(key), keyName(key), *object, *other->second);
    }
    for (const auto &[key, object] : yKeyed) {
        if (int(out.size()) >= limit)
            return out;
        if (xKeyed.find(key) == xKeyed.end())
            out.push_back(keyName(key) + ": only in the second project");
    }
    return out;
}

} // namespace kvx::test
