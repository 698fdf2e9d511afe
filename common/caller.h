// The open parameter that names a caller: a window's class, optionally followed by a point and
// one of its controls ("w_commod_struct.dw_1"), to which a helper window writes its answer.
#pragma once

#include <string>
#include <string_view>

struct Caller {
    std::string window;
    std::string control;  // empty when the parameter names the window alone

    static Caller parse(std::string_view parameter) {
        const auto point = parameter.find('.');
        if (point == std::string_view::npos) return {std::string(parameter), {}};
        return {std::string(parameter.substr(0, point)), std::string(parameter.substr(point + 1))};
    }
};
