#include "bridge/HostText.h"

namespace gp {

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') {
            out += "\xEF\xBC\x9C";  // U+FF1C FULLWIDTH LESS-THAN SIGN
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace gp
