#pragma once
// The evaluator: a compiled program (FormulaProgram.h) run at given x.
#include <cstdint>

namespace orv_engine {

struct Program;

// One evaluation of `program` at X: returns 0 with the value in Res, or the
// error code of the first failing step. Res is written on success, and with 0
// when the outermost operation fails in a guarded way (or is a function);
// an inner failure leaves it alone. A program without steps (or none) is
// errIncorrect.
int32_t EvaluateAt(const Program* program, long double& Res, long double X);

// EvaluateAt(program, ys[i], xs[i]) for i = 0 to n-1 (n >= 1), each point's
// code in errs[i]; returns the last point's code.
int32_t EvaluateRow(const Program* program, const long double* xs, long double* ys, int32_t* errs, int n);

}  // namespace orv_engine
