#pragma once
#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points; a malformed byte becomes U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text);
// Code points to UTF-8; a value that is no character becomes U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
