// The host's globals that every library reads: the one transaction on the books, the logged-in
// operator, the permission set and the parameter structure. They live in `common`, which every
// library links, so there is exactly one of each in the running program.
#pragma once

#include <string>

#include "common/rights.h"
#include "runtime/sql/transaction.h"
#include "runtime/values/value.h"

// The logged-in operator. `empname` is the default handler and operator of new documents.
struct s_user {
    std::string empid;
    std::string empname;
};

// Hands a catalogue or partner row from a list window to its edit window, and a look-up's key
// (a "%" + text + "%" pattern or a goods name) in `parm1`. Members hold text or decimals.
struct s_parm {
    rt::Value parm0, parm1, parm2, parm3, parm4, parm5, parm6, parm7, parm8, parm9, parm10, parm11, parm12, parm13,
        parm14, parm15, parm16, parm17;
};

extern rt::sql::Transaction SQLCA;
extern s_user gstr_user;
extern s_rights gstr_rights;
extern s_parm gstr_parm;
