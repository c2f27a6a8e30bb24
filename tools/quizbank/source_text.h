// The quiz source's characters: the bank holds Windows-1252, and a teacher
// may write the source in UTF-8 as well.
#pragma once

#include <string>
#include <vector>

// The source in Windows-1252. A text that is well-formed UTF-8 with
// characters beyond ASCII is converted (a byte-order mark at its start is
// dropped), and each character the code page lacks is a fault naming its
// line ("12: ..."), left out of the result. Any other text is taken as
// Windows-1252 already.
std::string QuizSourceToCp1252(const std::string& text, std::vector<std::string>* faults);
