// Console messages. Each warning and error is said once, however often its
// cause comes back, so a fault met every frame never floods the console;
// --verbose adds the details and says every repeat.
#pragma once
#include <string>

namespace eng {

void log_info(const std::string& msg);    // stdout
void log_warn(const std::string& msg);    // stderr, "warning: ...", once per text
void log_error(const std::string& msg);   // stderr, "error: ...", once per text
// Says the warning only the first time `key` is seen.
void log_warn_once(const std::string& key, const std::string& msg);
// Details only a player chasing a fault wants (stdout, with --verbose).
void log_debug(const std::string& msg);
// Tests silence the console.
void set_log_quiet(bool quiet);
void set_log_verbose(bool verbose);
bool log_verbose();

}  // namespace eng
