// The value column of the blue results panel.
#pragma once

#include "gfx/screen.h"
#include "model/project_record.h"

void showResults(Screen& screen, const ProjectRecord& record);
