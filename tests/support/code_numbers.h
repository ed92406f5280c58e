// Code sources by number, as the tests write them.
#pragma once

#include "builder/code_source.h"

namespace tavo::test {

// The source of a code number from 1 to 32767 (4000: a code file, none named).
inline CodeSource codeSetNumbered(int number) { return codeSourceOf(*CodeNumber::of(number)); }

}  // namespace tavo::test
