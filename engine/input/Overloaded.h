#pragma once

namespace engine {

// A visitor made of lambdas, one per alternative: std::visit(Overloaded{...}, event).
template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

}  // namespace engine
