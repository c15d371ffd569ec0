// The phases on plain data, without an objFunc: a node array filled by the
// parser, a program compiled from it and run by the evaluator.
#include <gtest/gtest.h>

#include <string>

#include "orvanta/engine/EngineCodes.h"
#include "orvanta/engine/FormulaCompiler.h"
#include "orvanta/engine/FormulaEvaluator.h"
#include "orvanta/engine/FormulaParser.h"
#include "orvanta/engine/FormulaProgram.h"

namespace {

using orv_engine::TNodeArray;

TEST(Phases, ANodeArrayCompiledAndEvaluatedAtSeveralX) {
  TFuncNode nodes[MaxFuncNodes + 1];
  TNodeArray a;
  a.Nodes = nodes;
  std::string s = "abs(x)-1/x";
  orv_engine::ParseFormula(s, a);
  ASSERT_EQ(a.ErrorCode, 0);
  EXPECT_EQ(a.NodePos, 7);  // - abs x / 1 x, from 1
  EXPECT_TRUE(a.HasX);
  EXPECT_TRUE(a.NonDiff);

  orv_engine::Program program;
  ASSERT_TRUE(orv_engine::CompileFormula(nodes, a.NodePos - 1, program));
  const long double xs[] = {2, -4, 0};
  long double ys[3] = {0, 0, 5};
  int32_t errs[3] = {-1, -1, -1};
  EXPECT_EQ(orv_engine::EvaluateRow(&program, xs, ys, errs, 3), errDivByZero);
  EXPECT_EQ(ys[0], 1.5L);
  EXPECT_EQ(ys[1], 4.25L);
  EXPECT_EQ(errs[0], 0);
  EXPECT_EQ(errs[1], 0);
  EXPECT_EQ(errs[2], errDivByZero);
  long double r = 0;
  EXPECT_EQ(orv_engine::EvaluateAt(&program, r, -2), 0);
  EXPECT_EQ(r, 2.5L);
}

TEST(Phases, TheParserKeepsToItsArrayAndItsStartingPosition) {
  TFuncNode nodes[MaxFuncNodes + 1];
  // Written from a later position: 254 nodes left hold no more.
  TNodeArray a;
  a.Nodes = nodes;
  a.NodePos = 2;
  std::string s;
  for (int i = 0; i < 127; ++i) s += "x+";
  s += "x";  // 255 nodes
  orv_engine::ParseFormula(s, a);
  EXPECT_EQ(a.ErrorCode, errIncorrect);
  EXPECT_EQ(a.NodePos, 2);

  // An error already recorded stops it before the text is touched.
  TNodeArray b;
  b.Nodes = nodes;
  b.ErrorCode = errBrackets;
  std::string t = "2X";
  orv_engine::ParseFormula(t, b);
  EXPECT_EQ(b.ErrorCode, errBrackets);
  EXPECT_EQ(t, "2X");
  EXPECT_FALSE(b.HasX);
}

TEST(Phases, NoProgramOrAnEmptyOneIsIncorrect) {
  long double r = 7;
  EXPECT_EQ(orv_engine::EvaluateAt(nullptr, r, 1), errIncorrect);
  orv_engine::Program empty;
  EXPECT_EQ(orv_engine::EvaluateAt(&empty, r, 1), errIncorrect);
  EXPECT_EQ(r, 7);
  TFuncNode bad[2];
  bad[1].Kind = nkOperator;  // an operation without its operands
  bad[1].Code = opAdd;
  EXPECT_FALSE(orv_engine::CompileFormula(bad, 1, empty));
}

}  // namespace
