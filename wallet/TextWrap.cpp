/*
 * Breaks text into lines by measuring it with a scratch text component, one UTF-8 character at a
 * time, so a multi-byte character is never cut in half.
 */
#include "wallet/TextWrap.h"

#include "toolkit/Node.h"

namespace gp {

namespace {
// Bytes of the UTF-8 character that starts with `lead`.
std::size_t CharLength(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }
}  // namespace

std::string WrapToWidth(const std::string& content, int fontSize, float width) {
    tk::Text measure;
    measure.fontSize = fontSize;
    std::string out;
    std::string line;  // the current line, mark-up included
    bool lineHasText = false;
    for (std::size_t i = 0; i < content.size();) {
        // A '<' with no '>' after it falls through and is handled as an ordinary character.
        if (content[i] == '<') {
            const std::size_t close = content.find('>', i);
            if (close != std::string::npos) {
                line += content.substr(i, close - i + 1);
                i = close + 1;
                continue;
            }
        }
        if (content[i] == '\n') {
            out += line + "\n";
            line.clear();
            lineHasText = false;
            ++i;
            continue;
        }
        // Clamped so that a character cut off at the end of the string is not read past it.
        const std::size_t n = std::min(CharLength(static_cast<unsigned char>(content[i])), content.size() - i);
        const std::string next = content.substr(i, n);
        measure.text = line + next;
        // Without lineHasText, a first character wider than the box would put an empty line before
        // itself.
        if (lineHasText && measure.PreferredWidth() > width) {
            out += line + "\n";
            line.clear();
        }
        line += next;
        lineHasText = true;
        i += n;
    }
    return out + line;
}

void SetWrapped(tk::Text& label, const std::string& content) {
    label.text = WrapToWidth(content, label.fontSize, label.GetNode().size.x);
}

}  // namespace gp
