// What each built-in function computes, in words, for the editor's tooltips.
#pragma once

#include <QString>

// The description of function `index` (1 ... 9, as the engine numbers them), or
// an empty text for any other index.
QString FunctionDescription(int index);
