// The shared document functions this library offers by name: numbering, cost and line checks.
#pragma once

namespace rt {
class Registry;
}

void offer_document_functions(rt::Registry& registry);
// The line checks, reading the saving window's grid.
void offer_line_checks(rt::Registry& registry);
