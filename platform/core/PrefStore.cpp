/*
 * Turns a preference type into a short word for log lines, with "unknown" for values outside the
 * enum.
 */
#include "platform/core/PrefStore.h"

namespace plat {

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::Text:
            return "text";
    }
    return "unknown";
}

}  // namespace plat
