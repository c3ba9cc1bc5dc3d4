// The --check-assets report: every named file that is missing or unreadable.
#pragma once
#include <iosfwd>
#include <string>

namespace vethrim {

// `kinds`: "pictures", "sounds" or both, comma-separated ("" for all).
// Exit status: 0 when every named file of those kinds is fine, 1 otherwise, 2 for unknown kinds.
int report_assets(const std::string& asset_dir, const std::string& kinds, std::ostream& out, std::ostream& err);

}  // namespace vethrim
