// Operators' passwords are kept only as salted, deliberately slow hashes. An empty password is
// kept as the empty text: the administrator of new books has none until one is set.
#pragma once

#include <string>
#include <string_view>

namespace rt::password {

// What to store for a password: a salted hash, or "" for the empty password.
std::string hash(std::string_view password);
// Whether the password matches what is stored. "" matches only the empty password.
bool verify(std::string_view stored, std::string_view password);
// Whether an operator has a password at all.
inline bool is_set(std::string_view stored) { return !stored.empty(); }

}  // namespace rt::password
