// The SHA-256 digest of a byte string, for tests that keep a record of outputs.
#pragma once

#include <string>
#include <string_view>

namespace nimbo::testing {

// The digest in 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace nimbo::testing
