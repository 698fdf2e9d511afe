// How the host reaches the workbook export, which a library offers under the name `grid_exporter`: a grid, a
// file, and how the run should look to the operator. The library tells the operator itself what happened.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace rt {

namespace dw {
class DataStore;
}

struct ExportOptions {
    std::string wait_window;  // class of the wait window shown while the export runs; empty: none
    std::string wait_text;
    bool open_prompt = true;  // offer to open the finished file, else only tell where it is
    int freeze_mode = 0;      // 0 none, 1 the header and the group headers, 2 the header repeat and stay in view
    bool group_bands = true;  // group headers and trailers at every change of group
};

class GridExporter {
  public:
    virtual ~GridExporter() = default;
    // 1 when the file was written, -1 when the export stopped (the operator has been told why).
    virtual int export_grid(const dw::DataStore& grid, const std::string& file, const ExportOptions& options) = 0;
};

// What the export asks of whoever shows windows: a wait window by class with its text (closed when the
// returned handle goes), and opening a finished file with its program (false when that failed).
struct ExportHost {
    std::function<std::shared_ptr<void>(const std::string& window_class, const std::string& text)> open_wait;
    std::function<bool(const std::string& path)> open_file;
};
// Installed by the desktop; with nothing installed no wait window shows and no file is opened.
void set_export_host(ExportHost host);
const ExportHost& export_host();

}  // namespace rt
