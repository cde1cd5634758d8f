#pragma once
// The data-access error of the ADO components: every failure of the connection string, the
// database file or a statement (locked, read-only, missing column, constraint) raises EADOError
// with a message that says what went wrong and, for statements, SQLite's own reason. It is an
// EDatabaseError, so code that handles data-set errors handles these too.

#include "platform/data/FieldTypes.h"

FG_DECLARE_EXCEPTION(EADOError, EDatabaseError);
