// The print choice: after a save, the operator ticks how to print and the document window that
// asked prints its saved document.
#pragma once

namespace rt {
class Registry;
}

void offer_print_choice(rt::Registry& registry);
