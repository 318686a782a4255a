// UTF-8 <-> UTF-16, for texts crossing into Java. JNI's own "UTF" functions use Java's
// modified UTF-8, which writes characters outside the BMP as two three-byte surrogates and
// NUL as two bytes; real UTF-8 must go through UTF-16 instead.
//
// Both directions are total: bytes that are not UTF-8 (and lone surrogates from Java) become
// U+FFFD, so a host or a stored text can never make a conversion fail.
#pragma once

#include <string>
#include <string_view>

namespace plat::jni {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace plat::jni
