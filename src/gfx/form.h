// The whole working screen, drawn once at start-up: panels, headings, labels
// with their values, result labels, initials and the logo.
#pragma once

#include "gfx/logo.h"
#include "gfx/screen.h"
#include "model/project_record.h"

void drawForm(Screen& screen, const ProjectRecord& record, const Logo& logo);
