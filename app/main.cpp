/*
 * Hands the command line to run_app and returns its result.
 */
#include "app/App.h"

int main(int argc, char** argv) { return vethrim::run_app(argc, argv); }
