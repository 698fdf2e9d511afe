// The windows of the catalogue, the reference lists, database upkeep and the operators, offered
// to the registry by class name.
#pragma once

namespace rt {
class Registry;
}

void offer_catalogue_windows(rt::Registry& registry);
