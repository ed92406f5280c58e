// The outcome of an operation that can fail: its value, or why it failed.
//
//   Result<Image, BuildFailure> build(...);   // return image; or return fail(BuildFailure::wrongKeyCount);
//   if (!r) show(r.reason());
//
// The failure type E is a plain text, or a type with a free describe(E) that
// turns it into a line for the user.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace tavo {

// A failure on its way into a Result of any value type: return fail(why);
template <class E>
struct Failed {
  E why;
};

template <class E>
Failed<std::decay_t<E>> fail(E&& why) {
  return {std::forward<E>(why)};
}
inline Failed<std::string> fail(const char* why) { return {std::string(why)}; }

// The value of an operation that gives nothing but success.
struct Done {};

template <class T, class E = std::string>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit on purpose
  Result(Failed<E> failed) : v_(std::in_place_index<1>, std::move(failed.why)) {}  // NOLINT

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  // Only when !ok().
  const E& error() const { return std::get<1>(v_); }

  // The failure as one line for the user; empty when ok().
  std::string reason() const {
    if (ok()) return {};
    if constexpr (std::is_convertible_v<const E&, std::string>)
      return std::string(error());
    else
      return std::string(describe(error()));
  }

 private:
  std::variant<T, E> v_;
};

template <class E = std::string>
using Status = Result<Done, E>;

}  // namespace tavo
