#pragma once

// The program version: the project's version in CMake, written into the
// build's Version.cpp, so every program and file says the same.
extern const char* const kConfigProgramVersion;
// The day that version was released, as YYYY-MM-DD.
extern const char* const kConfigReleaseDate;
