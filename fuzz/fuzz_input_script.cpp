// Feeds arbitrary bytes to the scripted-input reader. Besides not crashing:
// what it accepts is in frame order, with frames from 0 and strengths from 0 to 1.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<vethrim::ScriptedEvent> events;
    std::string error;
    if (!vethrim::parse_input_script(std::string(reinterpret_cast<const char*>(data), size), events, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    long long last = 0;
    for (auto& ev : events) {
        if (ev.frame < last || ev.action.empty() || !(ev.strength >= 0 && ev.strength <= 1)) std::abort();
        last = ev.frame;
    }
    return 0;
}
