#pragma once
// The prepared text, as the parser reads it.
#include <cstdint>
#include <string>

// Rewrites S into its prepared form; on failure writes Err (errIncorrect or
// errBrackets) and returns with S as far as the steps had brought it. Err is
// untouched on success.
// At most 32765 enclosing brackets are removed (deeper ones stay, and the
// parser refuses them).
void PrepareExpression(std::string& S, int32_t& Err);

namespace orv_engine {

// The preparation of an operand of a prepared text: removes the brackets that
// enclose it as a whole.
void StripEnclosingBrackets(std::string& S);

}  // namespace orv_engine
