# Turns a text file into a C++ header holding it as one raw string literal.
# Usage: cmake -DINPUT=<file> -DOUTPUT=<header> -DNAME=<identifier> -P EmbedText.cmake
file(READ "${INPUT}" _text)
set(_delimiter "embedded_js")
file(WRITE "${OUTPUT}.tmp" "#pragma once\n// Generated from ${INPUT}.\ninline constexpr const char ${NAME}[] = R\"${_delimiter}(${_text})${_delimiter}\";\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
