#pragma once

// CMapsTo6Pair: walks the entries of a value map in key text order. It holds a reference to
// the map; the map must not change while the walk goes on.

#include "Corvalin/FieldDefs/ValueMap.h"

namespace kvx {

class CMapsTo6Pair
{
public:
    explicit CMapsTo6Pair(CMapsTo6 *map);

    explicit operator bool() const;
    CMapsTo6Pair &operator++();

    const QString &KeyStr() const;
    /// The key value recovered from the key text (empty when it does not read back).
    const XVariant &Key() const { return m_key; }
    const XVariant &Val() const;
    bool IsDefault() const;

private:
    void recoverKey();

    XPtr<CMapsTo6> m_map;
    CMapsTo6::Entries::const_iterator m_pos;
    XVariant m_key;
};

} // namespace kvx
