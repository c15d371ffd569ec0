#pragma once
// The compiler: a node array into the evaluator's program (FormulaProgram.h).
#include <cstdint>

#include "orvanta/engine/FormulaNodes.h"

namespace orv_engine {

struct Program;

// Compiles the tree of nodes[1..count] (as the parser wrote it) into
// `program`; false when the nodes are no valid tree. Folding constants leaves
// no floating-point flag raised.
bool CompileFormula(const TFuncNode* nodes, int32_t count, Program& program);

}  // namespace orv_engine
