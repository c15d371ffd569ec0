// objFunc: the owner of a formula's nodes and program, which calls the
// phases (FormulaParser, FormulaCompiler, FormulaEvaluator) on them; and the
// program folder.
#include "orvanta/engine/FunctionUnit.h"

#include "orvanta/engine/FormulaCompiler.h"
#include "orvanta/engine/FormulaParser.h"
#include "orvanta/engine/FormulaProgram.h"

std::string ProgramDir;

namespace orv_engine {

ProgramBox::ProgramBox(const ProgramBox& other) : p_(other.p_ ? new Program(*other.p_) : nullptr) {}

ProgramBox& ProgramBox::operator=(const ProgramBox& other) {
  if (this == &other) return *this;
  if (!other.p_) {
    delete p_;
    p_ = nullptr;
  } else if (p_) {
    *p_ = *other.p_;
  } else {
    p_ = new Program(*other.p_);
  }
  return *this;
}

ProgramBox::~ProgramBox() { delete p_; }

Program& ProgramBox::Make() {
  if (!p_) p_ = new Program;
  return *p_;
}

}  // namespace orv_engine

void objFunc::Parse(std::string& S) {
  if (ErrorCode > 0) return;
  parsed_ = false;
  if (NodePos < 1) NodePos = 1;
  orv_engine::TNodeArray a{Nodes, NodePos, ErrorCode, HasX, NonDiff};
  orv_engine::ParseFormula(S, a);
  NodePos = a.NodePos;
  ErrorCode = a.ErrorCode;
  HasX = a.HasX;
  NonDiff = a.NonDiff;
  if (ErrorCode != 0) return;
  nodeCount_ = NodePos - 1;
  parsed_ = orv_engine::CompileFormula(Nodes, nodeCount_, program_.Make());
}

void objFunc::CalcRow(const long double* xs, long double* ys, int32_t* errs, int n) {
  if (n <= 0) return;
  Reset();
  const orv_engine::Program* program = program_.get();
  if (!parsed_ || program->len < 1) {
    for (int i = 0; i < n; ++i) errs[i] = errIncorrect;
    ErrorCode = errIncorrect;
    return;
  }
  const int32_t err = orv_engine::EvaluateRow(program, xs, ys, errs, n);
  // As the last point's Reset and Calc leave the object.
  if (err == 0)
    NodePos = nodeCount_ + 1;
  else
    ErrorCode = err;
}
