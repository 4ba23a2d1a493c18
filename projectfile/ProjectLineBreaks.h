// Line breaks of project files, as the window and the console runner read
// them: a loaded project text has CR LF throughout.
#pragma once

#include <string>

// Makes every line break CR LF: CR LF stays; a lone CR and a lone LF each
// become CR LF.
void NormalizeProjectLineBreaks(std::string& text);
