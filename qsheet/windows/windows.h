// The workbook library's own windows: the wait window shown while an export runs, a small clock that stays on
// top, and a sample window that exports the goods list to a file the operator names.
#pragma once

#include "qsheet/api.h"
#include "runtime/windows/controls.h"
#include "runtime/windows/datawindow.h"
#include "runtime/windows/window.h"

namespace rt {
class Registry;
}

namespace qsheet {

class w_tipsabc : public rt::Window {
  public:
    w_tipsabc();
    rt::DataWindow dw_1{*this, "dw_1"};
    rt::StaticText st_1{*this, "st_1"};
};

class w_timer : public rt::Window {
  public:
    w_timer();
    rt::StaticText st_1{*this, "st_1"};
};

class w_qsheet : public rt::Window {
  public:
    w_qsheet();
    void ue_export(const std::string& kind);
    rt::Button cb_2{*this, "cb_2"};
    rt::Button cb_1{*this, "cb_1"};
    rt::DataWindow dw_1{*this, "dw_1"};
};

// The library's offers: the export under `grid_exporter`, and the three windows.
QSHEET_API void offer_export(rt::Registry& registry);

}  // namespace qsheet
