#pragma once

// ExactCast: the downcast of the engine's objects, for paths that nearly always meet the
// engine's own class. The exact type is compared first, one comparison of type descriptors;
// only an object of another class pays the run-time cast, which walks the class tree and
// compares type names across libraries. From a model interface that the class inherits
// virtually, the exact object is reached through AsDataUnknown.

#include <typeinfo>

namespace kvx {

template <class T, class From> T *ExactCast(From *object)
{
    if (!object)
        return nullptr;
    if (typeid(*object) == typeid(T)) {
        if constexpr (requires { static_cast<T *>(object); })
            return static_cast<T *>(object);
        else if constexpr (requires { static_cast<T *>(object->AsDataUnknown()); })
            return static_cast<T *>(object->AsDataUnknown());
    }
    return dynamic_cast<T *>(object);
}

} // namespace kvx
