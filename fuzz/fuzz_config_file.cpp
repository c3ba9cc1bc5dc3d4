// Feeds arbitrary bytes to the settings-file reader. Besides not crashing, what
// the writer makes of any input must read back to the same file, with nothing
// dropped or mended on the second read, and write out the same text again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/ConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    auto first = eng::ConfigFile::parse(text);
    std::string written = first.to_text();
    std::vector<eng::ConfigIssue> issues;
    auto second = eng::ConfigFile::parse(written, &issues);
    if (!(second == first)) std::abort();
    for (auto& i : issues)
        if (i.kind != eng::ConfigIssue::Kind::RawValue) std::abort();
    if (second.to_text() != written) std::abort();

    if (auto v = eng::ConfigValue::parse(text)) {
        auto back = eng::ConfigValue::parse(v->to_text());
        if (!back || !(*back == *v)) std::abort();
    }
    return 0;
}
