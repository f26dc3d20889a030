/*
 * Applies the per-field vary and same probes to a whole registered struct, including its base
 * types, and supplies two distinct addresses for pointer probes.
 */
#include "engine/data/FieldProbe.h"

#include <cstddef>

namespace rs::detail {

bool VaryStructFields(void* object, const TypeInfo& type) {
    bool varied = false;
    for (const TypeInfo* t = &type; t; t = t->Base()) {
        void* at = type.CastTo(object, *t);
        for (const FieldInfo& f : t->fields) {
            // There is no early exit, so each field with a vary probe gets changed.
            if (f.vary && f.vary(at)) varied = true;
        }
    }
    return varied;
}

bool SameStructFields(const void* a, const void* b, const TypeInfo& type) {
    for (const TypeInfo* t = &type; t; t = t->Base()) {
        const void* atA = type.CastTo(const_cast<void*>(a), *t);
        const void* atB = type.CastTo(const_cast<void*>(b), *t);
        for (const FieldInfo& f : t->fields) {
            // Fields without a same probe are passed over and count as equal.
            if (f.same && !f.same(atA, atB)) return false;
        }
    }
    return true;
}

const void* ProbeAddress(int n) {
    alignas(std::max_align_t) static const unsigned char kAddresses[2][64] = {};
    return kAddresses[n == 0 ? 0 : 1];
}

}  // namespace rs::detail
