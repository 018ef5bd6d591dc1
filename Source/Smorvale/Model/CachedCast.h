#pragma once

// CachedCast: the run-time cast of the model's objects for paths that cast every object of a
// walk, most of them of a few classes. What the cast gave for an object's class (the class's
// type descriptor and where the source sits in the whole object) is remembered per thread and
// per pair of types, so a class met again pays two reads of its virtual table instead of the
// walk over the class tree that compares type names across libraries. The answer is the
// run-time cast's answer, null included: for one class and one source position the cast
// always gives the same place in the object.

#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace kvx {

template <class T, class From> T *CachedCast(From *object)
{
    static_assert(std::is_polymorphic_v<std::remove_cv_t<From>>);
    if (!object)
        return nullptr;
    struct SSlot
    {
        const std::type_info *type = nullptr;
        std::ptrdiff_t source = 0; ///< the source's place in the whole object
        std::ptrdiff_t target = 0; ///< the target's place; meaningful when `found`
        bool found = false;
    };
    constexpr unsigned slotCount = 4;
    thread_local SSlot remembered[slotCount];
    thread_local unsigned nextSlot = 0;
    const std::type_info *type = &typeid(*object);
    const char *whole = static_cast<const char *>(dynamic_cast<const void *>(object));
    const std::ptrdiff_t source = reinterpret_cast<const char *>(object) - whole;
    // Type descriptors are compared by address: two descriptors of one class (one from each
    // library) only miss the cache, they never give a wrong answer.
    for (const SSlot &slot : remembered) {
        if (slot.type == type && slot.source == source) {
            if (!slot.found)
                return nullptr;
            return reinterpret_cast<T *>(const_cast<char *>(whole) + slot.target);
        }
    }
    T *cast = dynamic_cast<T *>(object);
    SSlot &slot = remembered[nextSlot++ % slotCount];
    slot.type = type;
    slot.source = source;
    slot.found = cast != nullptr;
    slot.target = cast ? reinterpret_cast<const char *>(cast) - whole : 0;
    return cast;
}

} // namespace kvx
