/*
 * Hands the command line to RunLbmTool, whose result becomes the exit status.
 */
#include "lbmtool.h"

int main(int argc, char** argv) { return RunLbmTool(argc, argv, stdout, stderr); }
