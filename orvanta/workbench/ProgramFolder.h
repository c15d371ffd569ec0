#pragma once
// The folder of the program file, where the workbench keeps its own files.
#include <string>

#include "orvanta/engine/FunctionUnit.h"
#include "platform/qt/Services.h"

// ProgramDir once set (the main window sets it when shown), else the
// executable's folder.
inline std::string ProgramFolder() { return ProgramDir.empty() ? plat::ExeDir() : ProgramDir; }
