#pragma once

// ExactCast: the downcast of paths that nearly always meet the engine's own class. The exact
// type is compared first, one comparison of type descriptors; only an object of another class
// pays the run-time cast, which walks the class tree and compares type names across libraries.

#include <typeinfo>

namespace kvx {

template <class T, class From> T *ExactCast(From *object)
{
    if (!object)
        return nullptr;
    if (typeid(*object) == typeid(T))
        return static_cast<T *>(object);
    return dynamic_cast<T *>(object);
}

} // namespace kvx
