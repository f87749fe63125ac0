// The whole working screen, drawn once at start-up: panels, headings, labels
// with their values, result labels, initials and the logo.
#pragma once

#include <filesystem>

#include "gfx/screen.h"
#include "model/project_record.h"

// Throws ActionFault when the logo cannot be drawn.
void drawForm(Screen& screen, const ProjectRecord& record, const std::filesystem::path& logoFile);
