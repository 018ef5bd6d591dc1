#pragma once

// ExactCast: the downcast of the engine's objects, for paths that nearly always meet the
// engine's own class. The exact type is compared first, by the address of its descriptor;
// an object of another class takes the run-time cast, remembered for its class
// (CachedCast), so that only the first object of a class walks the class tree and compares
// type names across libraries. From a model interface that the class inherits virtually,
// the exact object is reached through AsDataUnknown.

#include "Smorvale/Model/CachedCast.h"

#include <typeinfo>

namespace kvx {

template <class T, class From> T *ExactCast(From *object)
{
    if (!object)
        return nullptr;
    if (&typeid(*object) == &typeid(T)) {
        if constexpr (requires { static_cast<T *>(object); })
            return static_cast<T *>(object);
        else if constexpr (requires { static_cast<T *>(object->AsDataUnknown()); })
            return static_cast<T *>(object->AsDataUnknown());
    }
    return CachedCast<T>(object);
}

/// The cross-cast of a walk's action to an interface it may also serve, for paths that ask
/// every object the walk meets: the last dynamic type found not to serve `T` is remembered
/// (per thread), so a walk whose action does not serve it pays the run-time cast once. Only
/// the negative answer is kept: an action that serves `T` is cast every time.
template <class T, class From> T *CrossCastOf(From &action)
{
    thread_local const std::type_info *lastNotServing = nullptr;
    const std::type_info *type = &typeid(action);
    if (type == lastNotServing)
        return nullptr;
    T *served = dynamic_cast<T *>(&action);
    if (!served)
        lastNotServing = type;
    return served;
}

} // namespace kvx
