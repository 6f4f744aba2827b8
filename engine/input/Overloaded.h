#pragma once

namespace engine {

// A visitor made of lambdas, one per alternative: std::visit(Overloaded{...}, event).
template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

// Clang before 17 does not deduce an aggregate's template arguments by itself.
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace engine
