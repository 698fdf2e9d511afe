#include "common/globals.h"

rt::sql::Transaction SQLCA;
s_user gstr_user;
// Nothing is granted until someone has logged in.
s_rights gstr_rights = rights::none();
s_parm gstr_parm;
