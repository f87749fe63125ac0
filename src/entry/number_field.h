// The steps every numeric field shares: the value as text into the shared
// edit buffer, the editor, and the typed value back unless Escape ended it.
#pragma once

#include "app/session.h"

// Edits `value` in colours 9, 11 and 1; returns false (value untouched) when
// the edit ended with Escape.
bool editNumberField(Session& session, float& value, int lowCode, int highCode, int row, int col,
                     int length);

// One estimator question: the prompt in the stroke font at (45, 436), then the
// input at row 28, column 28. The input takes whatever the buffer holds on
// return, so after Escape it keeps its old value.
void askEstimatorInput(Session& session, const char* prompt, float& input, int length);

bool endedWithEscape(const Session& session);
