// Materials taken out of stock for production.
#pragma once

namespace rt {
class Registry;
}

void offer_material_issue(rt::Registry& registry);
