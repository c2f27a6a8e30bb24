/*
 * Hands the arguments and standard streams to RunQuizBankTool, whose result becomes the exit
 * status.
 */
#include "quiz_source.h"

int main(int argc, char** argv) { return RunQuizBankTool(argc, argv, stdout, stderr); }
