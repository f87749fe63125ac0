// The help screen of F1: every key of the form and what it does, the keys of
// the field editor and where the reports go.
#pragma once

#include <string>

#include "gfx/screen.h"
#include "model/project_record.h"

// `folder` is where reports are written ("" for the current folder), as the
// user should read it.
void drawHelpScreen(Screen& screen, const ProjectRecord& record, const std::string& folder);
