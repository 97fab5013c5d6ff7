# Writes a C++ header holding the bytes of a shipped file as a std::string_view
# constant, so the game carries its own copy of that file. Run at build time:
#   cmake -DINPUT=<file> -DOUTPUT=<header> -DNAMESPACE=<ns> -DNAME=<constant> -P embed_text.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")

# Every byte as a hex escape, 32 to a line; an escape ends where the next begins,
# so no byte can run into its neighbour.
set(lines "")
set(offset 0)
while(offset LESS hex_length)
  string(SUBSTRING "${hex}" ${offset} 64 chunk)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" chunk "${chunk}")
  string(APPEND lines "    \"${chunk}\"\n")
  math(EXPR offset "${offset} + 64")
endwhile()

get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
  "// Made at build time from ${source_name}; edit that file, not this one.\n"
  "#pragma once\n\n"
  "#include <string_view>\n\n"
  "namespace ${NAMESPACE} {\n\n"
  "inline constexpr std::string_view ${NAME}(\n${lines}    , ${byte_count});\n\n"
  "}  // namespace ${NAMESPACE}\n")
