#include "runtime/objects/exporter.h"

namespace rt {

namespace {
ExportHost& installed() {
    static ExportHost host;
    return host;
}
}  // namespace

void set_export_host(ExportHost host) { installed() = std::move(host); }
const ExportHost& export_host() { return installed(); }

}  // namespace rt
