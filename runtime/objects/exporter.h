// How the host reaches the workbook export, which the workbook's library offers under the name
// `grid_exporter`: a grid, a file, and how the run should look to the operator. The export tells the operator
// itself what happened (a refusal, where the file is, or the offer to open it).
#pragma once

#include <string>

namespace rt {

class DataWindow;

struct ExportOptions {
    std::string wait_window = "w_wait";  // class of the window shown while the export runs; empty: none
    std::string wait_text = "正在生成Excel文件,请稍候.....";
    bool open_prompt = true;  // offer to open the finished file, else only say where it is
    int freeze_mode = 0;      // 0 none, 1 the header and the group headers, 2 the header: repeated and kept in view
};

class GridExporter {
  public:
    virtual ~GridExporter() = default;
    // 1 when the file was written, -1 when the export stopped.
    virtual int export_grid(DataWindow& grid, const std::string& file, const ExportOptions& options) = 0;
};

}  // namespace rt
