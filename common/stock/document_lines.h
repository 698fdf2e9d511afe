// What a helper window may do to an open stock document: append lines to its grid, dated and
// numbered as the document is. The bill of materials explodes into an issue through this.
#pragma once

#include <string>

#include "runtime/values/datetime.h"

namespace rt {
class DataWindow;
}

namespace stock {

class DocumentLines {
  public:
    virtual ~DocumentLines() = default;
    virtual rt::DataWindow& line_grid() = 0;
    virtual const std::string& number() const = 0;
    // The document's date as its window shows it, with the time of day now.
    virtual rt::DateTime line_date() const = 0;
};

}  // namespace stock
