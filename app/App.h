// The program: command line, windowed or headless loop, dump and screenshot.
#pragma once

namespace vethrim {

// Returns the process exit status.
int run_app(int argc, char** argv);

}  // namespace vethrim
