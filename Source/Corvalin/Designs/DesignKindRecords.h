#pragma once

// The two ways a design item's values travel as records, shared by the kinds' handlers: values
// the project shares as format objects travel as the ids of those objects, held in the item's
// three references; other values travel as plain records. Each reading step compares, records
// the change for undo, stores and answers 4, or answers 0 when nothing changed.

#include "Corvalin/Designs/DesignItem.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XProperty.h"

#include <QString>

#include <cstdint>
#include <cstring>

namespace kvx {

class CBackground;
class CDataFactory;
class XVariant;

namespace design_records {

/// The change mask a reading step answers when it changed something.
inline constexpr int changedMask = 4;
/// The property's word stands as it is while interning or filling.
inline constexpr std::int32_t keepWord = -1;

/// The item's recording factory; null while it has none.
CDataFactory *factoryOf(CDesignItem &item);
/// The id of a persistent object; -1 for none.
std::int32_t idOf(XObj *object);

/// The id `object` (a picture source) has in the item's project, where it is interned first
/// when it belongs to another project; -1 for none or an object that is no picture source.
std::int32_t localPictureId(CDesignItem &item, XObj *object);

/// The id of the shared format of `classId` that `values` gives, made when none exists; -1
/// when none can be had. The values are taken as they stand in every member the format covers;
/// with a word other than keepWord, only the members of that word are offered.
std::int32_t internId(CDesignItem &item, const XProperty &values, int classId,
                      std::int32_t word = keepWord);
/// The same for a background, offered as the background of a box style.
std::int32_t internBackgroundId(CDesignItem &item, const CBackground &background);

/// Reference `index` holds the shared format of the item's own property.
void initRef(CDesignItem &item, int index, int classId, std::int32_t word = keepWord);
/// Reference `index` holds the shared format `values` give, for kinds whose own property the
/// format cannot take as it stands.
void initRef(CDesignItem &item, int index, const XProperty &values, int classId);
/// Reference `index` holds the shared format of a background of the item's property.
void initBackgroundRef(CDesignItem &item, int index, const CBackground &background);
/// Feeds the record of reference `index` with the id of the format `given` interns to.
void feedRef(CDesignItem &item, int index, const XProperty &given, int classId,
             std::int32_t word = keepWord);
/// Writes the record of reference `index` with the id of the object held (-1 for none).
void writeRef(CDesignItem &item, XAction &writer, int index);
/// Reads the record of reference `index`: the format of that id is held and fills the members
/// of the property's word (or, with `fillWord`, of that word) that it covers. The property's
/// words are the same afterwards.
int readRef(CDesignItem &item, int index, int classId, const void *data,
            std::int32_t fillWord = keepWord);

/// Records a change of a plain value for undo (lengths 0 for single values).
void recordChange(CDesignItem &item, int tag, const void *oldData, const void *newData,
                  int oldCount = 0, int newCount = 0);

/// A single value of a record (the data is never shorter than its type).
template <class T> T scalarOf(const void *data)
{
    T value{};
    if (data)
        std::memcpy(&value, data, sizeof value);
    return value;
}

/// Feeds one single-valued record to the item's own record input.
void feedRecord(CDesignItem &item, int tag, const void *data);
template <class T> void feedValue(CDesignItem &item, int tag, T value)
{
    feedRecord(item, tag, &value);
}
template <class T> void writeValue(XAction &writer, int tag, T value)
{
    writer.OnField(tag, &value, 0);
}
/// Feeds and writes a text with its length in code units.
void feedText(CDesignItem &item, int tag, const QString &text);
void writeText(XAction &writer, int tag, const QString &text);
/// The text of a text record: the first `count` code units, or up to the terminator when the
/// count is 0; empty without data.
QString textOf(const void *data, int count);
/// The text a value holds; empty for a value that holds no text.
QString textIn(const XVariant &value);

/// Reads a single value into `member`; `T` is the record's type.
template <class T, class M> int readValue(CDesignItem &item, int tag, M &member, const void *data)
{
    if (!data)
        return 0;
    const T given = scalarOf<T>(data);
    const T old = static_cast<T>(member);
    if (std::memcmp(&given, &old, sizeof given) == 0)
        return 0;
    recordChange(item, tag, &old, &given);
    member = static_cast<M>(given);
    return changedMask;
}
/// Reads a text into a text member, or into a value that then holds that text.
int readText(CDesignItem &item, int tag, QString &member, const void *data, int count);
int readText(CDesignItem &item, int tag, XVariant &member, const void *data, int count);

/// The item's property as a style class, to change (a property shared with other items is
/// copied first); null when it is of another class.
template <class Style> Style *heldStyle(CDesignItem &item)
{
    return dynamic_cast<Style *>(item.OwnProp());
}
/// The item's property as a style class, to read; null when it is of another class.
template <class Style> const Style *readStyle(const CDesignItem &item)
{
    return dynamic_cast<const Style *>(item.HeldProp());
}

} // namespace design_records
} // namespace kvx
