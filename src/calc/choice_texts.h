// Everything that follows directly from the user's choices: labels, the
// reference values of the building use, the speed list with the nominal
// speed, and the recommendation texts of the notes box.
#pragma once

#include "model/project_record.h"

void updateChoiceTexts(ProjectRecord& record);
