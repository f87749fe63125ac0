// The three recommendation lines on the right of the notes panel.
#pragma once

#include "gfx/screen.h"
#include "model/project_record.h"

void drawNotes(Screen& screen, const ProjectRecord& record);
