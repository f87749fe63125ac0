// The plain-text report of one calculation, appended to the project's file
// "<fileKey>.elv" in the current directory.
#pragma once

#include <filesystem>

#include "model/project_record.h"

// The report's bytes: code page 437, CR LF line ends.
Bytes composeReport(const ProjectRecord& record);

// The report file's name for a key: its code page 437 bytes as UTF-8, plus ".elv".
std::filesystem::path reportFileName(const Bytes& fileKey);

// Appends one report with a single write, then adds 1 to calcNumber. Throws
// ActionFault, with the file and calcNumber untouched, when the key is empty
// or the file cannot be created, opened or written.
void appendReport(ProjectRecord& record);
