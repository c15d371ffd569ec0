#pragma once
// The one way the tool windows reach the workbench above them: a formula
// handed over to be added to the plot. The workbench provides it at
// start-up; until then a hand-over does nothing.
#include <functional>
#include <string>

// Takes a formula (Windows-1251 bytes) to the new-function dialog and adds it
// as the main window's add-function command does.
using TFormulaHandOver = std::function<void(const std::string& cp1251Formula)>;

void SetFormulaHandOver(TFormulaHandOver handOver);
