# Writes the form file FORM as a UTF-16 string constant k${NAME}FormText into HEADER.
file(READ ${FORM} text)
if(text MATCHES "\\)dfm\"")
  message(FATAL_ERROR "${FORM} contains the raw-string end )dfm\" and cannot be embedded")
endif()
file(WRITE ${HEADER}.tmp "#pragma once\n// Generated from ${FORM}; edit that file.\n#include <string_view>\n"
     "inline constexpr std::u16string_view k${NAME}FormText = uR\"dfm(${text})dfm\";\n")
file(COPY_FILE ${HEADER}.tmp ${HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${HEADER}.tmp)
