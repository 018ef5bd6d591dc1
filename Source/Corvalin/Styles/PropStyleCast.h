#pragma once

// PropStyleCast: the style record a property carries, for the paths that answer a property
// of one kind for every box of a layout. The property made for the kind (`Prop`, a CPropT)
// and that class held by value (XPropAuto) are recognised by their exact type and reached
// without a run-time cast; a property of any other class takes CachedCast, which answers as
// the run-time cast does.

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/CachedCast.h"

#include <typeinfo>

namespace kvx {

template <class Prop> struct SPropStyleOf;
template <class Style, int Id> struct SPropStyleOf<CPropT<Style, Id>>
{
    using type = Style;
};

template <class Prop> typename SPropStyleOf<Prop>::type *PropStyleCast(XProperty *property)
{
    using Style = typename SPropStyleOf<Prop>::type;
    if (!property)
        return nullptr;
    const std::type_info *type = &typeid(*property);
    if (type == &typeid(Prop))
        return static_cast<Style *>(static_cast<Prop *>(property));
    if (type == &typeid(XPropAuto<Prop>))
        return static_cast<Style *>(static_cast<XPropAuto<Prop> *>(property));
    return CachedCast<Style>(property);
}

} // namespace kvx
