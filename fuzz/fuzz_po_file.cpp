// Feeds arbitrary bytes to the PO reader. Besides not crashing: only translated
// entries are kept, and a problem always comes with its line and its reason.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/PoParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto po = eng::parse_po(std::string_view(reinterpret_cast<const char*>(data), size));
    for (auto& [key, text] : po.entries)
        if (key.empty() || text.empty()) std::abort();
    if (po.problems > 0 && (po.first_problem_line < 1 || po.first_problem.empty())) std::abort();
    if (po.ok() != (po.problems == 0)) std::abort();
    return 0;
}
