#pragma once
// Reads a decimal number as std::from_chars does ("-12.5", ".5", "3e2"; no sign
// plus, no spaces, no hex), on every toolchain: libc++ 14, which the WebAssembly
// build uses, has std::from_chars for integers only.

#include <string_view>

namespace app {

// False unless the whole text is one finite decimal number that fits a float.
[[nodiscard]] bool ParseDecimalFloat(std::string_view text, float& out);

}  // namespace app
