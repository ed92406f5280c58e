// The outermost frame of every program: no exception ends a process unexplained.
#pragma once

#include <exception>
#include <iostream>
#include <new>
#include <string_view>

namespace tavo {

// Writes one line on standard error for the exception being handled; call
// only inside a catch block.
inline void reportException(std::string_view program) noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    std::cerr << program << ": out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << program << ": " << e.what() << '\n';
  } catch (...) {
    std::cerr << program << ": unexpected failure\n";
  }
}

// Runs a program's body and gives its exit status. An exception that reaches
// here (running out of memory, say) ends the program with one line on standard
// error and status 1, instead of an abort.
template <class Body>
int guardedMain(std::string_view program, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    reportException(program);
  }
  return 1;
}

}  // namespace tavo
