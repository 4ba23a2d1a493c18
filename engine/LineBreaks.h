// Line breaks of project texts.
#pragma once

#include <string>

// Makes every line break CR LF, as a loaded project text has them: CR LF
// stays; a lone CR and a lone LF each become CR LF.
void NormalizeLineBreaks(std::string& text);
