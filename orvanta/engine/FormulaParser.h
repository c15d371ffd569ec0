#pragma once
// The parser: a formula text into a node array. Its split rule is shared
// with the derivative so that both always read a text the same way.
#include <cstddef>
#include <cstdint>
#include <string>

#include "orvanta/engine/FormulaLexer.h"
#include "orvanta/engine/FormulaNodes.h"

namespace orv_engine {

// A node array being filled: the parser writes nodes from NodePos on and
// records what it met (the same fields as objFunc's).
struct TNodeArray {
  TFuncNode* Nodes = nullptr;  // 1..MaxFuncNodes used
  int32_t NodePos = 1;
  int32_t ErrorCode = 0;
  bool HasX = false;
  bool NonDiff = false;
};

// Parses S (rewritten into its prepared form) into the nodes from NodePos
// on; nothing when ErrorCode is already above 0. A formula that needs more
// nodes than the array holds is refused with errIncorrect.
void ParseFormula(std::string& S, TNodeArray& a);

// Where a text splits into an operation and its operands.
struct TSplit {
  bool found = false;
  size_t at = 0;  // 0-based offset of the operator or function name
  Token token;    // its token (value not computed)
};

// The loosest operation of S outside brackets: the last operator of the
// lowest priority, else the first function name, which must open S. Not found
// when S holds an invalid token, has no operator or function outside
// brackets, or its first function outside brackets is not at its start.
TSplit SplitAtLoosest(const std::string& S);

}  // namespace orv_engine
