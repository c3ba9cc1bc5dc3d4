// Console messages. Warnings about one thing (a missing asset path) are said once.
#pragma once
#include <string>

namespace eng {

void log_info(const std::string& msg);    // stdout
void log_warn(const std::string& msg);    // stderr, "warning: ..."
void log_error(const std::string& msg);   // stderr, "error: ..."
// Says the warning only the first time `key` is seen.
void log_warn_once(const std::string& key, const std::string& msg);
// Tests silence the console.
void set_log_quiet(bool quiet);

}  // namespace eng
