// lbmtool, for anyone who makes levels or art:
//
//   lbmtool info FILE            the header: form, size, planes, packing, chunk places
//   lbmtool png FILE OUT.png     the picture through the game's own reader, in its palette
//   lbmtool lbm IN.png OUT.lbm   an 8-bit PNG as a packed PBM picture the game reads
//   lbmtool lines FILE OUT.png   a collision picture's floor, ceiling and wall lists
//   lbmtool scale N IN.png OUT.png  an 8-bit PNG enlarged N times, each pixel a block
//
// A picture the reader refuses gives the reader's own error text.
#pragma once

#include <cstdio>

// Runs one command; messages go to `out` and `err`. Returns the exit status:
// 0 done, 1 failed, 2 bad usage.
int RunLbmTool(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
