// The screen written out for tests and automation: its pixels as a PNG and
// its text grid as UTF-8 lines.
#pragma once

#include <filesystem>
#include <string>

#include "gfx/screen.h"

// 8-bit RGB, 640x480, in the screen's palette. Throws std::runtime_error when
// the file cannot be written.
void writeScreenPng(const Screen& screen, const std::filesystem::path& file);

// 30 lines of 80 characters, each ended by '\n'; a cell never written is a
// blank.
std::string screenTextDump(const Screen& screen);
